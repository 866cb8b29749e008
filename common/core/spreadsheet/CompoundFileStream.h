#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One stream of an OLE2 compound file (the container of .xls files), read whole: the file's
// sector chains and mini stream are followed with every sector number checked, so a crafted
// file raises SpreadsheetError (damaged) instead of reading out of bounds or looping.
// Nothing when the file holds no stream of that name (any letter case).
std::optional<QByteArray> ReadCompoundFileStream(const QByteArray &file, const QString &streamName);
