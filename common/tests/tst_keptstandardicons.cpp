#include "gui/style/KeptIconsStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QtTest>

namespace {

QImage pictureOf(const QIcon &icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

} // namespace

// An icon kept by the application's style is the one its base style gives at that moment, also
// after the layout direction changed (arrows point the other way).
class TestKeptStandardIcons : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheBaseStyle_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("back arrow") << int(QStyle::SP_ArrowBack);
        QTest::newRow("forward arrow") << int(QStyle::SP_ArrowForward);
        QTest::newRow("title bar close") << int(QStyle::SP_TitleBarCloseButton);
        QTest::newRow("title bar menu") << int(QStyle::SP_TitleBarMenuButton);
    }

    void sameAsTheBaseStyle()
    {
        QFETCH(int, kind);
        const auto pixmap = QStyle::StandardPixmap(kind);
        const QString name = QApplication::style()->name();
        KeptIconsStyle kept(name);
        const std::unique_ptr<QStyle> base(QStyleFactory::create(name));
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft, Qt::LeftToRight}) {
            QApplication::setLayoutDirection(direction);
            QCOMPARE(pictureOf(kept.standardIcon(pixmap)), pictureOf(base->standardIcon(pixmap)));
        }
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The arrows do differ by direction, so the case above can tell a stale icon.
    void arrowsFollowTheDirection()
    {
        const std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        const QImage rightToLeft = pictureOf(base->standardIcon(QStyle::SP_ArrowBack));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(rightToLeft != pictureOf(base->standardIcon(QStyle::SP_ArrowBack)));
    }
};

QTEST_MAIN(TestKeptStandardIcons)
#include "tst_keptstandardicons.moc"
