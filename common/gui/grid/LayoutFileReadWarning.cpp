#include "gui/grid/LayoutFileReadWarning.h"

#include "gui/dialogs/MessageBoxes.h"

#include <QDir>
#include <QSet>

void FollowLayoutFileRead(const QString &path, bool unreadable)
{
    // Every grid of every screen reads the file as it opens: one word per fault, not one per grid.
    static QSet<QString> told;
    if (!unreadable) {
        told.remove(path);
        return;
    }
    if (told.contains(path))
        return;
    told.insert(path);
    ShowMsgWarn(QStringLiteral("不能读取表格显示设置文件“%1”，表格按默认的列显示；在这个文件能读取之前，显示设置不会保存到其中。")
                    .arg(QDir::toNativeSeparators(path)));
}
