#pragma once

// Process-wide state shared by the program and every loaded module. Corvane is one shared
// library, so each of these exists exactly once in the process.

#include "core/globals/HandOver.h"
#include "core/globals/WindowHandle.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class DataSet;
class QWidget;

extern QSqlDatabase CurAdo;            // the one open connection; invalid when none
extern QString sCurUserId;             // logged-in user id, as typed
extern QString cCurComputerName;       // never written: always empty
extern QString sApplicationPath;       // program folder, ending in a separator
extern THandle MainWindowsHand;
extern QWidget *FmSysMain;
extern THandle MainUIWindowsHand;
extern THandle hDataQueryWindowsHandle;
extern bool IsNetConnected;
extern int iChildWindowCount;
// Hand-overs between screens: each is offered for one job and taken once by it (HandOver).
extern HandOver<int> iCurCreateMod;                          // menu id of the screen being opened
extern HandOver<QString> sCurOpenWindowscaption;            // its caption
extern HandOver<qint64> iCurOpenAutoid;                     // bill to show on the bill form's next open
extern HandOver<QList<qint64>> arrBatchPrintid;             // bills the bill form's next open prints as a batch
extern HandOver<QString> sToPrintFormName;                  // report list to open
extern HandOver<QList<DataSet *>> arrToPrintDataSet;        // data sets handed to that report list
extern HandOver<QStringList> arrToPrintDataSetAlias;        // their report names, same order
extern QStringList PrintVarAliasNameList;
extern QStringList PrintVarAliasValueList;
