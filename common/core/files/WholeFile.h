#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// A file read to its end, or why not: a read that stops part-way (a bad sector, a failing
// stick) is an error, never a shorter file.
struct WholeFile
{
    bool ok = false;
    QByteArray bytes;
    QString reason;  // Chinese, names the file; empty when ok
    explicit operator bool() const { return ok; }
};

// Opens and reads the whole file.
WholeFile ReadWholeFile(const QString &path);
// The rest of an opened file.
WholeFile ReadRestOfFile(QFile &file);
// As ReadWholeFile; a failure raises CorvaneError with its reason.
QByteArray ReadWholeFileOrThrow(const QString &path);
// "无法读取文件…" with the system's text in brackets.
QString FileReadFailureText(const QString &path, const QString &detail);
