#pragma once

#include "core/archive/ArchiveResult.h"
#include "core/package/PackageImport.h"

#include <QSqlDatabase>
#include <QString>

// Template package files (".pnt"): a password archive holding one XML file named after the
// template.

// The password of the packages the designer makes; an import tries it first.
QString PackagePassword();
// What a package asked to have no password is enciphered with instead (the main page's export
// of a category, the designer's export with Shift); an import tries it second.
QString EmptyPasswordKey();

// Writes the package of the template `noteName` to `packageFile` with `password` (empty: the
// key above). The file is replaced as a whole, and only once the new one is complete; when the
// folder's flush after that fails, the result is a failure saying the file is there unconfirmed.
ArchiveResult GetXmlFileByNote(const QSqlDatabase &db, const QString &noteName, const QString &packageFile,
                               const QString &password);

struct PackageFileImport
{
    QString noteName; // the imported template; empty when nothing was imported
    QString failure;  // why the import failed and changed nothing; empty otherwise
};

// Imports the package file, or a plain package XML file. A file that is neither (also a package
// that neither key above opens) raises PackageFormatError, a file that cannot be read whole
// CorvaneError saying so, as does a package naming
// files or tables that may not be used; any other failure is reported in the result, with
// nothing changed.
PackageFileImport InputPackageFile(const QSqlDatabase &db, const QString &fileName,
                                   const PackageImportOptions &options);
