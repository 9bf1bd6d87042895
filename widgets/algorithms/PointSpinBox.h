#pragma once

#include "PointNames.h"

#include <QSpinBox>

// A field of a point, a spin box over its number that shows the point's
// name and takes either its name or its number.
class PointSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit PointSpinBox(QWidget *parent = nullptr);

    void setNaming(const grafok::PointNaming &naming);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;

private:
    bool isSpecial(const QString &text) const;

    grafok::PointNaming m_naming;
};
