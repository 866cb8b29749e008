#pragma once

#include "core/db/DatabaseUseLock.h"

#include <QObject>
#include <QSqlDatabase>

// Holds the one database connection of the process. Owned by the application; the main window
// closes the connection when it closes, a restore closes and reopens it.
class TMainDMForm : public QObject
{
    Q_OBJECT

public:
    explicit TMainDMForm(QObject *owner);
    ~TMainDMForm() override;

    QSqlDatabase conADOConn;
    // Said once before the login (a database of a newer version, opened read-only), or empty.
    QString startNotice;
};

// Opens the program's database ("data/data.db" in the program folder) on the data module's
// connection. The file must exist and be a readable database; nothing is ever created. While
// another program restores the database it waits for the restore's end (`whileRestoring` is
// called meanwhile and may give up). Returns the empty text on success, else why the database
// was not opened ("不能连接数据库，请检查数据库设置", RestoreNotEndedText() after giving up, or why
// the database's schema could not be brought up to this version: UpgradeMainDatabase).
QString OpenMainDatabase(TMainDMForm &dataModule, const DatabaseUseLock::WhileRestoring &whileRestoring = {});

// Said when the start gave up waiting for another program's restore.
QString RestoreNotEndedText();
