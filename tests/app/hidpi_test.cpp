// On a screen of two device pixels per pixel (QT_SCALE_FACTOR=2, the app_hidpi test) the
// preview is composed at the screen's density: every module is whole and even in device
// pixels, while the saved canvas stays at the size asked for.
#include <QPlainTextEdit>
#include <algorithm>
#include <set>
#include <vector>

#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

class 高清预览测试 : public 窗口测试 {};

TEST_F(高清预览测试, 预览按设备像素比绘制_模块整齐_保存的图不变) {
    const qreal 比例 = 窗口.画板().devicePixelRatioF();
    if (比例 == 1.0) {
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2 (the app_hidpi test)";
    }
    ASSERT_EQ(比例, 2.0);
    点击(u"按钮7");
    // The canvas is the picture as asked: 250 pixels of code on 300.
    EXPECT_EQ(画面().size(), QSize(300, 300));
    const QImage 设备图 = 窗口.画板().grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(设备图.size(), QSize(600, 600));
    // The code's area, away from the badge: only pure black and pure white, no blurred
    // edges; and every run of dark pixels along a row is a whole number of modules of one
    // width (the default text is version 2: 8 pixels a module at 250, 17 at 500).
    const QRect 码区(50, 150, 500, 350);
    std::set<QRgb> 颜色集;
    std::vector<int> 游程;
    for (int y = 码区.top(); y <= 码区.bottom(); ++y) {
        int 连续 = 0;
        for (int x = 码区.left(); x <= 码区.right() + 1; ++x) {
            const QRgb 像素 = x <= 码区.right() ? 设备图.pixel(x, y) : qRgb(255, 255, 255);
            if (x <= 码区.right()) 颜色集.insert(像素);
            if (qGray(像素) < 128) {
                ++连续;
            } else {
                if (连续 > 0) 游程.push_back(连续);
                连续 = 0;
            }
        }
    }
    EXPECT_EQ(颜色集, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    ASSERT_FALSE(游程.empty());
    const int 模块 = *std::min_element(游程.begin(), 游程.end());
    EXPECT_GE(模块, 16);  // at least twice the 8 pixels of the saved picture
    for (const int 长 : 游程) {
        EXPECT_EQ(长 % 模块, 0) << 长;
    }
    EXPECT_EQ(解码(设备图), std::optional<std::string>("请在此处输入文本"));
}

}  // namespace
}  // namespace lumetta::app::测试
