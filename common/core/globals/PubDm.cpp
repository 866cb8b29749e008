/*
 * Defines the process-wide globals declared in PubDm.h. Window handles start as NoWindow, the flag
 * false, the counter zero, and every HandOver empty until a screen offers a value.
 */
#include "core/globals/PubDm.h"

QSqlDatabase CurAdo;
QString sCurUserId;
QString cCurComputerName;
QString sApplicationPath;
THandle MainWindowsHand = NoWindow;
QWidget *FmSysMain = nullptr;
THandle MainUIWindowsHand = NoWindow;
THandle hDataQueryWindowsHandle = NoWindow;
bool IsNetConnected = false;
HandOver<int> iCurCreateMod;
HandOver<QString> sCurOpenWindowscaption;
int iChildWindowCount = 0;
HandOver<qint64> iCurOpenAutoid;
HandOver<QList<qint64>> arrBatchPrintid;
HandOver<QString> sToPrintFormName;
HandOver<QList<DataSet *>> arrToPrintDataSet;
HandOver<QStringList> arrToPrintDataSetAlias;
QStringList PrintVarAliasNameList;
QStringList PrintVarAliasValueList;
