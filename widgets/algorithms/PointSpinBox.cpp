#include "PointSpinBox.h"

PointSpinBox::PointSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
}

void PointSpinBox::setNaming(const grafok::PointNaming &naming)
{
    m_naming = naming;
    // The value stays, its text follows the names: setting the suffix
    // writes the field's text again and measures it anew.
    setSuffix(suffix());
}

bool PointSpinBox::isSpecial(const QString &text) const
{
    return !specialValueText().isEmpty() && text == specialValueText();
}

QString PointSpinBox::textFromValue(int value) const
{
    if (value < 1)
        return QSpinBox::textFromValue(value);
    return QString::fromStdString(m_naming.nameOf(value));
}

int PointSpinBox::valueFromText(const QString &text) const
{
    if (isSpecial(text))
        return minimum();
    return m_naming.pointNamed(text.trimmed().toStdString(), maximum()).value_or(minimum());
}

QValidator::State PointSpinBox::validate(QString &text, int &) const
{
    if (isSpecial(text))
        return QValidator::Acceptable;
    const auto point = m_naming.pointNamed(text.trimmed().toStdString(), maximum());
    if (point && *point >= minimum())
        return QValidator::Acceptable;
    // A name or a number on its way: the field takes it back on leaving.
    return QValidator::Intermediate;
}
