/*
 * Reads bytes of the main database file straight through SQLite's own file object, while an open
 * read transaction keeps the file from changing. The constructor takes the raw sqlite3 handle out
 * of the Qt driver; begin opens the transaction, reads the schema to take the shared lock, and
 * records the journal mode and file size; read copies ranges through the file's xRead in pieces;
 * end rolls back and drops the file pointer. read works only between begin and end, and the
 * destructor calls end.
 */
#include "core/db/CommittedFileReader.h"

#include <QSqlDriver>
#include <QVariant>

#include <algorithm>

#include <sqlite3.h>

namespace {

QString failureOfCode(int code)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_SHORT_READ (522) & 0xff
    // gives 10, SQLITE_IOERR.
    if ((code & 0xff) == SQLITE_IOERR)
        return QStringLiteral("无法读取数据库文件：磁盘读取出错，数据库文件或所在的磁盘可能已损坏，请检查磁盘后重试（%1）")
            .arg(QString::fromUtf8(sqlite3_errstr(code)));
    return QStringLiteral("无法读取数据库文件（%1）").arg(QString::fromUtf8(sqlite3_errstr(code)));
}

QString sqliteFailure(sqlite3 *db)
{
    // The extended code, so that sqlite3_errstr names the particular I/O error rather than the
    // general one.
    return failureOfCode(sqlite3_extended_errcode(db));
}

} // namespace

CommittedFileReader::CommittedFileReader(const QSqlDatabase &db) : m_db(db)
{
    // A closed connection gives no handle, so m_handle is not set and begin refuses.
    const QVariant handle = m_db.isOpen() ? m_db.driver()->handle() : QVariant();
    // The type name is checked before the variant's bytes are taken as a sqlite3 pointer.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_handle = *static_cast<sqlite3 *const *>(handle.constData());
}

CommittedFileReader::~CommittedFileReader()
{
    end();
}

QString CommittedFileReader::begin()
{
    if (!m_handle)
        return QStringLiteral("无法读取数据库文件");
    // A plain "begin" is deferred and takes no lock by itself, which is why the schema is read
    // next.
    if (sqlite3_exec(m_handle, "begin", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqliteFailure(m_handle);
    // Set before the steps that can still fail, so end or the destructor rolls the transaction
    // back in every case.
    m_open = true;
    // Reading the schema takes the shared lock that holds the file still until the end.
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, "select count(*) from sqlite_master", -1, &statement, nullptr) != SQLITE_OK
        || sqlite3_step(statement) != SQLITE_ROW) {
        sqlite3_finalize(statement);
        return sqliteFailure(m_handle);
    }
    sqlite3_finalize(statement);
    if (sqlite3_prepare_v2(m_handle, "pragma journal_mode", -1, &statement, nullptr) != SQLITE_OK
        || sqlite3_step(statement) != SQLITE_ROW) {
        sqlite3_finalize(statement);
        return sqliteFailure(m_handle);
    }
    // Lower-cased so that a mode reported as "WAL" still matches below.
    const QByteArray mode = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))).toLower();
    sqlite3_finalize(statement);
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_FILE_POINTER, &m_file) != SQLITE_OK || !m_file
        || !m_file->pMethods || m_file->pMethods->xFileSize(m_file, &size) != SQLITE_OK)
        return sqliteFailure(m_handle);
    m_size = size;
    // In WAL mode committed pages can still be in the -wal file instead of the main file, so the
    // main file alone is not the whole database.
    m_whole = mode != "wal";
    return {};
}

void CommittedFileReader::end()
{
    if (m_open)
        sqlite3_exec(m_handle, "rollback", nullptr, nullptr, nullptr);
    m_open = false;
    m_file = nullptr;
}

QString CommittedFileReader::read(qint64 offset, char *buffer, qint64 length) const
{
    if (!m_open || !m_file)
        return QStringLiteral("无法读取数据库文件");
    // SQLite's reads stay below 2 GiB each.
    while (length > 0) {
        // Pieces of at most 2^30 bytes: 3 GiB reads as three pieces of 1 GiB, each one advancing
        // buffer and offset.
        const int piece = int(std::min<qint64>(length, 1 << 30));
        // A read through the file's own methods leaves the connection's error untouched ("not an
        // error"): the read's code says what happened.
        if (const int code = m_file->pMethods->xRead(m_file, buffer, piece, offset); code != SQLITE_OK)
            return failureOfCode(code);
        buffer += piece;
        offset += piece;
        length -= piece;
    }
    return {};
}
