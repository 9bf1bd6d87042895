#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class QLineEdit;

// A count field: a line edit that is confirmed whenever Enter is released in
// it and whenever it loses the keyboard focus, whatever takes it, also when
// its text did not change.  Each confirmation emits confirmed(); the editor
// runs the field's rule, which calls accept().
class CountField : public QObject
{
    Q_OBJECT

public:
    explicit CountField(QLineEdit *edit);

    QLineEdit *edit() const { return m_edit; }

    // The count-field rule's check: the text's value by the number rule when
    // it lies within [lowest, largest].  Otherwise the field takes the focus
    // and turns red (its hint then names the largest count when the value
    // was too large) and nothing is returned.  A valid value clears the mark.
    std::optional<std::int32_t> accept(std::int64_t lowest, std::int64_t largest);

    // True while an invalid field, confirmed by a click on one of the
    // window's buttons, waits for the button's work to end.
    bool owesFocus() const { return m_owesFocus; }
    // Gives the field the focus that it let the button keep.
    void takeOwedFocus();
    // Sets the text from the program: not a confirmation.
    void setValue(std::int32_t value);

    // What the field shows as its rule or a load last left it: text typed
    // since then and not yet confirmed is not part of it.
    struct State
    {
        QString text;
        bool marked = false;
        QString toolTip;

        bool operator==(const State &other) const
        {
            return text == other.text && marked == other.marked && toolTip == other.toolTip;
        }
    };
    State state() const;
    // Puts a former state back: not a confirmation.
    void restore(const State &state);

signals:
    void confirmed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setMarked(bool marked);
    void takeFocusBack();

    QLineEdit *m_edit;
    QString m_hint;
    QString m_settledText;
    bool m_marked = false;
    bool m_focusedWhileHidden = false; // the focus came while the window was hidden
    bool m_toButton = false;   // the focus is going to a button of the window, by mouse
    bool m_owesFocus = false;
};
