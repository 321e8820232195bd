// The 样式 panel: each control reaches the face's style of the picture made, the look is
// remembered across a restart, a styled code shows the same pixels on the canvas, in the
// saved PNG and on the saved PDF page (rasterised by poppler's pdftoppm), and each decodes
// with zxing-cpp; a transparent picture keeps its alpha in PNG and says so for JPEG.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>

#include "app/color_picker.h"
#include "app/image_saving.h"
#include "app/style_panel.h"
#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

class 样式面板测试 : public 窗口测试 {
protected:
    void SetUp() override {
        窗口测试::SetUp();
        展开();
        点击(u"按钮_样式");
        ASSERT_TRUE(窗口.样式面板().isVisible());
    }

    // The look of the picture made last.
    Style 所画样式() { return 窗口.当前构图输入().样式; }

    void 生成() {
        点击(u"按钮7");
        窗口.等待生成();
        ASSERT_FALSE(窗口.图片已过时());
    }

    // A look that touches every part: dots, rounded rings with dot centres in colours of
    // their own, a linear fill, a rounded frame with a caption.
    void 选择样式() {
        控件<QComboBox>(u"组合框_模块形状")->setCurrentIndex(1);
        控件<QSpinBox>(u"数值框_模块比例")->setValue(90);
        控件<QComboBox>(u"组合框_定位框形状")->setCurrentIndex(1);
        控件<QComboBox>(u"组合框_定位心形状")->setCurrentIndex(2);
        控件<QCheckBox>(u"选择框_定位框色")->setChecked(true);
        控件<颜色选择器类>(u"颜色选择器_定位框色")->置颜色(QColor(120, 0, 0));
        控件<QComboBox>(u"组合框_填充")->setCurrentIndex(2);
        控件<QSpinBox>(u"数值框_角度")->setValue(45);
        控件<QComboBox>(u"组合框_边框")->setCurrentIndex(2);
        控件<QLineEdit>(u"编辑框_边框文字")->setText(QStringLiteral("SCAN ME"));
    }

    QTemporaryDir 目录;
};

TEST_F(样式面板测试, 每个控件都到达所画的样式) {
    struct 例 {
        const char* 名;
        std::function<void()> 设;
        std::function<bool(const Style&)> 到达;
    };
    const std::vector<例> 表{
        {"module shape", [&] { 控件<QComboBox>(u"组合框_模块形状")->setCurrentIndex(4); },
         [](const Style& s) { return s.moduleShape == ModuleShape::HorizontalBars; }},
        {"module scale", [&] { 控件<QSpinBox>(u"数值框_模块比例")->setValue(75); },
         [](const Style& s) { return s.moduleScale == 75; }},
        {"finder ring", [&] { 控件<QComboBox>(u"组合框_定位框形状")->setCurrentIndex(2); },
         [](const Style& s) { return s.finderShape == FinderShape::Circle; }},
        {"finder centre", [&] { 控件<QComboBox>(u"组合框_定位心形状")->setCurrentIndex(1); },
         [](const Style& s) { return s.finderCenter == FinderCenter::Rounded; }},
        {"alignment", [&] { 控件<QCheckBox>(u"选择框_对齐随定位")->setChecked(false); },
         [](const Style& s) { return !s.alignmentFollowsFinder; }},
        {"ring colour",
         [&] {
             控件<QCheckBox>(u"选择框_定位框色")->setChecked(true);
             控件<颜色选择器类>(u"颜色选择器_定位框色")->置颜色(QColor(10, 20, 30));
         },
         [](const Style& s) {
             return s.finderColour == Colour{10, 20, 30};
         }},
        {"centre colour",
         [&] {
             控件<QCheckBox>(u"选择框_定位心色")->setChecked(true);
             控件<颜色选择器类>(u"颜色选择器_定位心色")->置颜色(QColor(40, 50, 60));
         },
         [](const Style& s) {
             return s.finderCenterColour == Colour{40, 50, 60};
         }},
        {"linear fill",
         [&] {
             控件<QComboBox>(u"组合框_填充")->setCurrentIndex(2);
             控件<QSpinBox>(u"数值框_角度")->setValue(30);
             控件<QSpinBox>(u"数值框_色标数")->setValue(3);
             控件<颜色选择器类>(u"颜色选择器_色标3")->置颜色(QColor(0, 0, 90));
         },
         [](const Style& s) {
             return s.fill.kind == Fill::Kind::Linear && s.fill.angle == 30 && s.fill.stops.size() == 3 &&
                    s.fill.stops[2] == Colour{0, 0, 90};
         }},
        {"radial fill", [&] { 控件<QComboBox>(u"组合框_填充")->setCurrentIndex(3); },
         [](const Style& s) { return s.fill.kind == Fill::Kind::Radial && s.fill.stops.size() == 3; }},
        {"transparent",
         [&] {
             控件<QCheckBox>(u"选择框_透明背景")->setChecked(true);
             控件<颜色选择器类>(u"颜色选择器_衬底")->置颜色(QColor(250, 240, 200));
         },
         [](const Style& s) {
             return s.transparent && s.placedOn == Colour{250, 240, 200};
         }},
        {"knock-out",
         [&] {
             控件<QCheckBox>(u"选择框_挖空")->setChecked(true);
             控件<QSpinBox>(u"数值框_挖空边距")->setValue(2);
             控件<QComboBox>(u"组合框_底板")->setCurrentIndex(2);
         },
         [](const Style& s) { return s.logo.knockout && s.logo.margin == 2 && s.logo.plate == Plate::Rounded; }},
        {"frame",
         [&] {
             控件<QComboBox>(u"组合框_边框")->setCurrentIndex(1);
             控件<QLineEdit>(u"编辑框_边框文字")->setText(QStringLiteral("Hello"));
             控件<QComboBox>(u"组合框_边框文字位置")->setCurrentIndex(1);
         },
         [](const Style& s) {
             return s.frame.shape == FrameShape::Square && s.frame.caption == "Hello" &&
                    s.frame.captionSide == CaptionSide::Above;
         }},
    };
    for (const 例& e : 表) {
        SCOPED_TRACE(e.名);
        e.设();
        // A change of the look marks the picture stale until it is made again.
        生成();
        EXPECT_TRUE(e.到达(所画样式()));
    }
    // The vertical gradient item is the window's 渐变 box.
    控件<QComboBox>(u"组合框_填充")->setCurrentIndex(0);
    控件<QCheckBox>(u"选择框_渐变")->setChecked(true);
    EXPECT_EQ(控件<QComboBox>(u"组合框_填充")->currentIndex(), 1);
}

TEST_F(样式面板测试, 样式改变后稍后自己重新生成) {
    生成();
    控件<QComboBox>(u"组合框_模块形状")->setCurrentIndex(2);
    EXPECT_TRUE(窗口.图片已过时());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !窗口.图片已过时() && !窗口.正在生成(); }, 3000));
    EXPECT_EQ(所画样式().moduleShape, ModuleShape::Rounded);
}

TEST_F(样式面板测试, 默认样式的图片与原来逐字节相同) {
    生成();
    const QImage 原来 = 画面();
    控件<QComboBox>(u"组合框_模块形状")->setCurrentIndex(1);
    生成();
    EXPECT_NE(画面(), 原来);
    控件<QComboBox>(u"组合框_模块形状")->setCurrentIndex(0);
    生成();
    EXPECT_EQ(所画样式(), Style{});
    EXPECT_EQ(画面(), 原来);
}

TEST_F(样式面板测试, 样式在重新启动后仍在) {
    选择样式();
    控件<QCheckBox>(u"选择框_透明背景")->setChecked(true);
    生成();
    const Style 所选 = 窗口.样式面板().样式();
    窗口.close();
    主窗口类 新窗口{交互};
    EXPECT_EQ(新窗口.样式面板().样式(), 所选);
    EXPECT_EQ(新窗口.当前设置().样式, 所选);
}

TEST_F(样式面板测试, 画布PNG和PDF页面的像素相同_都能读出) {
    选择样式();
    输入(u"组合框_大小", QStringLiteral("300"));
    生成();
    const QImage 画布 = 画面().convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(窗口.场景().图片区域.height(), 窗口.场景().图片区域.width()) << "the frame's caption band";
    ASSERT_TRUE(解码(画布).has_value());

    const QString PNG = 目录.filePath(QStringLiteral("styled.png"));
    const QString PDF = 目录.filePath(QStringLiteral("styled.pdf"));
    ASSERT_TRUE(写出图片(PNG, 窗口.画板().图像(), 窗口.场景(), QStringLiteral("PNG")));
    ASSERT_TRUE(写出图片(PDF, 窗口.画板().图像(), 窗口.场景(), QStringLiteral("PDF"), 96));
    const QImage 读回 = QImage(PNG).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(读回, 画布) << "the PNG holds the canvas pixel for pixel";

    // The PDF page at the canvas's 96 dots per inch: the same picture, its edges antialiased.
    QProcess 转换;
    转换.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
                                            QStringLiteral("-png"), PDF, 目录.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(转换.waitForFinished(60000)) << "pdftoppm (poppler-utils) is needed";
    ASSERT_EQ(转换.exitCode(), 0) << 转换.readAllStandardError().toStdString();
    const QImage 页 = QImage(目录.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("LUMETTA_KEEP")) {
        画布.save(QStringLiteral("/tmp/ws_canvas.png"));
        页.save(QStringLiteral("/tmp/ws_page.png"));
    }
    ASSERT_EQ(页.size(), 画布.size());
    ASSERT_TRUE(解码(页).has_value());
    // Pixels whose grey differs by more than a quarter of the range: only along edges, where
    // the page blends a pixel the canvas paints whole. At most 4 % of the code's pixels (2.4 % here).
    const QRect 区域 = 窗口.场景().图片区域;
    int 不同 = 0;
    for (int y = 区域.top(); y <= 区域.bottom(); ++y)
        for (int x = 区域.left(); x <= 区域.right(); ++x)
            不同 += std::abs(qGray(画布.pixel(x, y)) - qGray(页.pixel(x, y))) > 64 ? 1 : 0;
    EXPECT_LT(不同, 区域.width() * 区域.height() * 4 / 100) << 不同 << " of " << 区域.width() * 区域.height();
}

TEST_F(样式面板测试, 透明背景_PNG有透明_JPEG说明用背景色) {
    控件<QCheckBox>(u"选择框_透明背景")->setChecked(true);
    控件<颜色选择器类>(u"颜色选择器_衬底")->置颜色(QColor(255, 250, 220));
    生成();
    ASSERT_TRUE(画面().hasAlphaChannel());
    EXPECT_EQ(qAlpha(画面().pixel(0, 0)), 0);
    const QString PNG = 目录.filePath(QStringLiteral("clear.png"));
    ASSERT_TRUE(写出图片(PNG, 画面(), QStringLiteral("PNG")));
    const QImage 读回(PNG);
    ASSERT_TRUE(读回.hasAlphaChannel());
    EXPECT_EQ(qAlpha(读回.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(读回.pixel(150, 150)) == 0, qAlpha(画面().pixel(150, 150)) == 0);
    EXPECT_TRUE(解码(放在衬底上(读回, Qt::white)).has_value());

    // JPEG and BMP cannot hold it: the background colour, and the save says so.
    输入(u"编辑框_保存到", 目录.path());
    控件<QComboBox>(u"组合框_文件后缀")->setCurrentText(QStringLiteral("JPG"));
    点击(u"按钮8");
    ASSERT_FALSE(交互->提示列表.empty());
    EXPECT_TRUE(交互->提示列表.back().文本.contains(QStringLiteral("不能保存透明背景")))
        << 交互->提示列表.back().文本.toStdString();
}

}  // namespace
}  // namespace lumetta::app::测试
