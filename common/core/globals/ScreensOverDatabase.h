#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The open screens that show or edit rows of the database. A step that replaces the database's
// contents under them (restore, purge) refuses while one is editing, naming it, and afterwards
// has every one read the database again, so none shows a row that is gone or keeps a number
// the database hands out again.
class ScreensOverDatabase
{
public:
    struct Screen
    {
        std::function<QString()> caption;   // as the clerk knows the screen
        std::function<bool()> editing;      // holds typed changes not yet saved
        std::function<void()> readAgain;    // shows the database as it now is
    };

    // Listed while the registration lives; a screen keeps it as a member.
    class Registration
    {
    public:
        explicit Registration(Screen screen);
        ~Registration();
        Registration(const Registration &) = delete;
        Registration &operator=(const Registration &) = delete;

    private:
        int m_id;
    };

    // Captions of the screens now editing, in opening order.
    static QStringList editing();
    // The refusal naming them ("…正在编辑，请先保存或取消后再<action>"), empty when none edits.
    static QString editingRefusal(const QString &action);
    static void readAllAgain();
};
