// Names of saved files and the dialogs' filters.
#include <gtest/gtest.h>

#include "app/file_naming.h"

namespace lumetta::app {
namespace {

// Checks how a save time becomes a file name, and how dialog names and filters take the form Qt
// expects. An automatic name joins the folder, the timestamp text and the extension, so the
// timestamp and automatic-name tests share this helper's fixed date, 6 May 2024.
QDateTime 时刻(int 时, int 分, int 秒) { return QDateTime(QDate(2024, 5, 6), QTime(时, 分, 秒)); }

TEST(文件名测试, 时间戳去掉末尾的零) {
    struct 例 {
        int 时, 分, 秒;
        const char16_t* 文本;
    };
    // Only trailing zero units go: 13:00:00 ends at the hour, while 13:00:09 keeps its zero
    // minutes because nonzero seconds follow.
    const 例 表[] = {
        {13, 5, 9, u"2024年5月6日13时5分9秒"}, {13, 5, 0, u"2024年5月6日13时5分"},
        {13, 0, 0, u"2024年5月6日13时"},       {0, 0, 0, u"2024年5月6日"},
        {13, 0, 9, u"2024年5月6日13时0分9秒"}, {0, 0, 9, u"2024年5月6日0时0分9秒"},
        {0, 5, 0, u"2024年5月6日0时5分"},      {23, 59, 59, u"2024年5月6日23时59分59秒"},
    };
    for (const 例& e : 表) {
        EXPECT_EQ(时间戳文本(时刻(e.时, e.分, e.秒)), QString::fromUtf16(e.文本));
    }
    EXPECT_EQ(时间戳文本(QDateTime(QDate(2025, 12, 31), QTime(1, 2, 3))), QStringLiteral("2025年12月31日1时2分3秒"));
}

TEST(文件名测试, 自动文件名补一次分隔符) {
    EXPECT_EQ(自动文件名(QStringLiteral("/home/u/pics"), 时刻(13, 5, 9), QStringLiteral("PNG")),
              QStringLiteral("/home/u/pics/2024年5月6日13时5分9秒.PNG"));
    EXPECT_EQ(自动文件名(QStringLiteral("/home/u/pics/"), 时刻(13, 0, 0), QStringLiteral("JPG")),
              QStringLiteral("/home/u/pics/2024年5月6日13时.JPG"));
}

TEST(文件名测试, 对话框文件名总加后缀) {
    // An extension already in the name stays, and the chosen one goes after it.
    EXPECT_EQ(对话框文件名(QStringLiteral("/tmp/report.png"), QStringLiteral("JPG")),
              QStringLiteral("/tmp/report.png.JPG"));
    EXPECT_EQ(对话框文件名(QStringLiteral("/tmp/report"), QStringLiteral("BMP")), QStringLiteral("/tmp/report.BMP"));
}

TEST(文件名测试, 竖线筛选器转成Qt形式) {
    EXPECT_EQ(对话框筛选器(QStringLiteral("图片文件（*.jpg）|*.jpg|（*.png）|*.png|（*.ICO）|*.ICO")),
              QStringLiteral("图片文件（*.jpg） (*.jpg);;（*.png） (*.png);;（*.ICO） (*.ICO)"));
    // Text without a bar carries no pattern, so it gets the catch-all (*).
    EXPECT_EQ(对话框筛选器(QStringLiteral("图片文件")), QStringLiteral("图片文件 (*)"));
}

}  // namespace
}  // namespace lumetta::app
