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
    if (const auto point = m_naming.pointNamed(text.trimmed().toStdString(), maximum()))
        return *point;
    return QSpinBox::valueFromText(text);
}

QValidator::State PointSpinBox::validate(QString &text, int &pos) const
{
    if (isSpecial(text))
        return QValidator::Acceptable;
    const std::string typed = text.trimmed().toStdString();
    if (const auto point = m_naming.pointNamed(typed, maximum()); point && *point >= minimum())
        return QValidator::Acceptable;
    // A number as the spin box takes it (0 for the special value too).
    const QValidator::State asNumber = QSpinBox::validate(text, pos);
    if (asNumber != QValidator::Invalid)
        return asNumber;
    // A name on its way: the field takes the last value back on leaving.
    if (typed.empty() || m_naming.startsAName(typed))
        return QValidator::Intermediate;
    return QValidator::Invalid;
}
