#pragma once
#include "data/UDMGeral.h"
#include "dispatch/UPrincipal.h"
#include "tests/support/ProgramFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// The program started on a test ERP database with the schedule stopped, and the settings
// dialogs driven through their widgets. `settings` are the settings row's assignments
// (no row at all when empty); `general` is the general settings row's switch.
class DialogsProgram {
public:
    explicit DialogsProgram(bool general = true, std::optional<QString> settings = QString())
    {
        if (settings)
            program.InsertSettingsRow(*settings);
        program.InsertGeneralRow(TestEnv("MARVENTO_MYSQL_PORT"), general);
        // Modal windows without a script are closed, so that a test never hangs on one.
        program.watcher.onDialog = [this](QWidget* modal) {
            if (!scripted.count(modal))
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
        };
        program.Start();
        if (FPrincipal->BitbtnParar->isEnabled())
            FPrincipal->BitbtnPararClick();
    }

    // Runs `script` once `dialog` is the active modal window. The script runs from a timer of
    // its own, so the message boxes it causes are recorded and closed meanwhile.
    void When(QDialog* dialog, std::function<void()> script)
    {
        scripted.insert(dialog);
        auto timer = std::make_unique<QTimer>();
        QTimer* poll = timer.get();
        QObject::connect(poll, &QTimer::timeout, [this, dialog, poll, script] {
            if (QApplication::activeModalWidget() != dialog)
                return;
            poll->stop();
            script();
            scripted.erase(scripted.find(dialog));
        });
        poll->start(5);
        drivers.push_back(std::move(timer));
    }

    // Replaces a field's text as a user does: select everything, then type.
    static void Type(QWidget* control, const QString& text)
    {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(control, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(control, c.toLatin1());
            } else {  // typed through a keyboard layout: no key code of its own
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(control, &press);
                QApplication::sendEvent(control, &release);
            }
        }
    }

    // Clicks a check box on its indicator, as a user does.
    static void Tick(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    QStringList Row(const QString& columns) const
    {
        return program.erp.Rows("SELECT " + columns + " FROM relatoriofechamento");
    }

    ProgramFixture program;

private:
    std::multiset<QWidget*> scripted;
    std::vector<std::unique_ptr<QTimer>> drivers;
};
