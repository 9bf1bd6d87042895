#include "CountField.h"

#include "NumberRule.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// True while a field is taking the focus back after an invalid count: the
// focus-out that this causes in another count field is not the user's, and
// confirming it could bounce the focus between two red fields for ever.
bool g_returningFocus = false;

} // namespace

CountField::CountField(QLineEdit *edit)
    : QObject(edit)
    , m_edit(edit)
    , m_hint(edit->toolTip())
    , m_settledText(edit->text())
{
    edit->installEventFilter(this);
}

bool CountField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat())
            emit confirmed();
    } else if (event->type() == QEvent::FocusIn) {
        m_owesFocus = false;
        // Without a window manager an editor may be activated only after
        // "&Vissza" has hidden it, and Qt then puts the focus here.  The user
        // never had it, so losing it confirms nothing.
        m_focusedWhileHidden = !m_edit->window()->isVisible();
    } else if (event->type() == QEvent::FocusOut) {
        // A popup (the field's own context menu) leaves the field in charge.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && !g_returningFocus && !m_focusedWhileHidden) {
            // A pressed button that loses the focus drops its click, so a
            // button the mouse is pressing keeps it; the editor gives the
            // focus back once the button's work is done.
            const auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
            const QScopedValueRollback<bool> toButton(
                m_toButton, reason == Qt::MouseFocusReason && button && button->window() == m_edit->window());
            emit confirmed();
        }
    }
    return false;
}

std::optional<std::int32_t> CountField::accept(std::int64_t lowest, std::int64_t largest)
{
    m_settledText = m_edit->text();
    const auto value = grafok::parseInteger(m_settledText.toUtf8().toStdString());
    if (!value || *value < lowest || *value > largest) {
        m_edit->setToolTip(value && *value > largest
                               ? tr("%1 (legfeljebb %2)").arg(m_hint).arg(largest)
                               : m_hint);
        if (m_toButton)
            m_owesFocus = true;
        else
            takeFocusBack();
        setMarked(true);
        return std::nullopt;
    }
    m_edit->setToolTip(m_hint);
    m_owesFocus = false;
    setMarked(false);
    return value;
}

void CountField::setValue(std::int32_t value)
{
    m_settledText = QString::number(value);
    m_edit->setText(m_settledText);
}

CountField::State CountField::state() const
{
    return {m_settledText, m_marked, m_edit->toolTip()};
}

void CountField::restore(const State &state)
{
    m_settledText = state.text;
    m_edit->setText(state.text);
    m_edit->setToolTip(state.toolTip);
    setMarked(state.marked);
}

void CountField::setMarked(bool marked)
{
    m_marked = marked;
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, marked ? QColor(Qt::red) : QPalette().color(QPalette::Base));
    m_edit->setPalette(palette);
}

void CountField::takeOwedFocus()
{
    if (!m_owesFocus)
        return;
    m_owesFocus = false;
    const QScopedValueRollback<bool> returning(g_returningFocus, true);
    m_edit->setFocus(Qt::OtherFocusReason);
}

void CountField::takeFocusBack()
{
    // Not now: this may run inside the field's own focus-out, while Qt is
    // still handing the focus to another widget.
    QPointer<QLineEdit> edit = m_edit;
    QTimer::singleShot(0, m_edit, [edit] {
        if (!edit || g_returningFocus)
            return;
        g_returningFocus = true;
        edit->setFocus(Qt::OtherFocusReason);
        g_returningFocus = false;
    });
}
