#include "core/globals/ScreensOverDatabase.h"

#include <QMap>

#include <exception>

namespace {

QMap<int, ScreensOverDatabase::Screen> &listed()
{
    static QMap<int, ScreensOverDatabase::Screen> screens;
    return screens;
}

int nextId = 0;

} // namespace

ScreensOverDatabase::Registration::Registration(Screen screen) : m_id(++nextId)
{
    listed().insert(m_id, std::move(screen));
}

ScreensOverDatabase::Registration::~Registration()
{
    listed().remove(m_id);
}

QStringList ScreensOverDatabase::editing()
{
    QStringList captions;
    for (const Screen &screen : std::as_const(listed()))
        if (screen.editing && screen.editing())
            captions.append(screen.caption());
    return captions;
}

QString ScreensOverDatabase::editingRefusal(const QString &action)
{
    const QStringList captions = editing();
    if (captions.isEmpty())
        return {};
    return QStringLiteral("“%1”正在编辑，请先保存或取消后再%2").arg(captions.join(QStringLiteral("”、“")), action);
}

void ScreensOverDatabase::readAllAgain()
{
    // A screen reading again may open or close others: each listed one is asked once. One
    // that fails does not keep the others on the old data; its error is raised at the end.
    std::exception_ptr failure;
    const QList<int> ids = listed().keys();
    for (const int id : ids) {
        const auto found = listed().constFind(id);
        if (found == listed().constEnd() || !found->readAgain)
            continue;
        const std::function<void()> readAgain = found->readAgain;
        try {
            readAgain();
        } catch (const std::exception &) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}
