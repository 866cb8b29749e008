/*
 * Builds oversized or out-of-range spreadsheet packages for tests by handing an embedded Python
 * script and its arguments to runPython, returning that run's ToolRun, so each file can be made at
 * any size without being kept in the repository. Each script streams or writes zip entries with
 * Python's zipfile module at deflate compression. The large-sheet and zip-bomb scripts write their
 * data in fixed chunks, one megabyte of blanks or zeros, or 2000 rows of text, so memory stays
 * flat. The large sheet reports its final row number on standard output for the caller to check
 * against what a reader finds.
 */
#include "helpers/HostileFixtures.h"

namespace {

// A zip whose one entry of `megabytes` zeros packs into a few hundred kilobytes.
const char *pythonZipBomb = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    with z.open('data.db', 'w') as entry:
        block = bytes(1 << 20)
        for _ in range(int(sys.argv[2])):
            entry.write(block)
)";

// One value per row in the last column Excel has (XFD), or beyond the last row.
const char *pythonFarCells = R"(
import sys, zipfile
rows, column, first = int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
cells = ''.join('<row r="%d"><c r="%s%d" t="inlineStr"><is><t>v%d</t></is></c></row>' % (first + i, column, first + i, i)
                for i in range(rows))
sheet = ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
         '<sheetData>%s</sheetData></worksheet>' % cells)
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
               '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>')
    z.writestr('_rels/.rels', '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               '<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr('xl/workbook.xml', '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
               'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', sheet)
)";

// One sheet whose XML is written into the zip as it is made, never held whole: `megabytes` of
// rows of varied texts and numbers (an honest sheet), or of blanks between two rows (a bomb).
const char *pythonLargeSheet = R"(
import random, sys, zipfile
path, megabytes, bomb = sys.argv[1], int(sys.argv[2]), sys.argv[3] == 'bomb'
random.seed(7)
words = ['货款', '运费', 'payment', '合同', 'invoice', '华东', '机电', 'north', '结算', '往来', 'x-17', '材料']
phrases = [' '.join(random.choice(words) for _ in range(60)) for _ in range(1000)]
def part(z, name, text): z.writestr(name, '<?xml version="1.0"?>' + text)
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    part(z, '[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    part(z, '_rels/.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
         '<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    part(z, 'xl/workbook.xml', '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
         'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
    part(z, 'xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
         '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    with z.open('xl/worksheets/sheet1.xml', 'w') as sheet:
        sheet.write(b'<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
                    b'<row r="1"><c r="A1" t="inlineStr"><is><t>first</t></is></c></row>')
        written, row = 0, 1
        while written < megabytes << 20:
            if bomb:
                chunk = b' ' * (1 << 20)
            else:
                lines = []
                for _ in range(2000):
                    row += 1
                    lines.append('<row r="%d"><c t="inlineStr"><is><t>第%d行 %x</t></is></c><c><v>%d.%02d</v></c>'
                                 '<c t="inlineStr"><is><t>%s</t></is></c></row>' % (row, row, row * 2654435761 % 4294967291,
                                 row * 7919 % 100000, row % 100, phrases[row * 7919 % 1000]))
                chunk = ''.join(lines).encode()
            sheet.write(chunk)
            written += len(chunk)
        row += 1
        sheet.write(b'<row r="%d"><c r="A%d" t="inlineStr"><is><t>last</t></is></c></row></sheetData></worksheet>' % (row, row))
    print(row)
)";

} // namespace

// The script compares its third argument with "bomb", so false passes "rows" and any other word
// would also mean honest rows. The loop stops once at least megabytes << 20 bytes are written, so
// the part overshoots by up to one chunk. Row counting starts at 1 for "first" and rises only with
// honest rows, so a bomb run places "last" in row 2 and prints 2, while an honest run prints 1 +
// 2000 × chunks + 1. The fixed random seed makes the phrases, and so the file, the same on every
// run.
ToolRun MakeLargeSheet(const QString &path, int megabytes, bool bomb)
{
    // The order of the list is the order the script reads sys.argv[1], [2] and [3].
    return runPython(QString::fromUtf8(pythonLargeSheet), {path, QString::number(megabytes), bomb ? "bomb" : "rows"});
}

// With megabytes = 100 the entry unpacks to 100 blocks of 1 << 20 zero bytes, 104857600 bytes in
// all. Zero or a negative count makes range() empty and leaves an empty entry.
ToolRun MakeZipBomb(const QString &path, int megabytes)
{
    // The path is sys.argv[1] and the block count sys.argv[2].
    return runPython(QString::fromUtf8(pythonZipBomb), {path, QString::number(megabytes)});
}

// column is pasted into every cell reference as given, so column "XFD", firstRow 5 and rows 2 give
// cells XFD5 and XFD6 holding "v0" and "v1". The package relationship names xl/workbook.xml and
// the workbook relates sheet "S" as rId1 to worksheets/sheet1.xml, so a reader reaches the cells
// only by following both. The numbers are turned into text here because every script argument is a
// string.
ToolRun MakeFarCellSheet(const QString &path, int rows, const QString &column, int firstRow)
{
    // Argument order matches the script: path, rows, column, first row.
    return runPython(QString::fromUtf8(pythonFarCells), {path, QString::number(rows), column, QString::number(firstRow)});
}
