// A 10000-pixel picture is made on a worker thread: the window answers throughout, shows
// that work is going on, and the memory it takes stays bounded and is given back.
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

#include "app_test_support.h"

namespace lumetta::app::测试 {
namespace {

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
long long 状态千字节(const char* 名称) {
    QFile 文件(QStringLiteral("/proc/self/status"));
    if (!文件.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& 行 : 文件.readAll().split('\n')) {
        if (行.startsWith(QByteArray(名称) + ':')) {
            return 行.mid(qstrlen(名称) + 1).trimmed().split(' ').front().toLongLong();
        }
    }
    return -1;
}

// Starts the peak resident size afresh from the current one.
bool 重置峰值() {
    QFile 文件(QStringLiteral("/proc/self/clear_refs"));
    return 文件.open(QIODevice::WriteOnly) && 文件.write("5") == 1;
}

// The address sanitizer's shadow memory, red zones and quarantine add to every allocation
// and hold freed memory back: the figures only mean something in an ordinary build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool 内存数字可信 = false;
#else
constexpr bool 内存数字可信 = true;
#endif

class 大图测试 : public 窗口测试 {};

TEST_F(大图测试, 一万像素在工作线程上生成_窗口一直响应_内存有界并释放) {
    输入(u"组合框_大小", QStringLiteral("10000"));
    控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(QStringLiteral("https://example.com/a-big-picture"));
    const long long 起始 = 状态千字节("VmRSS");
    const bool 可测峰值 = 重置峰值();

    // A timer that should tick every 10 ms; the longest gap between its ticks is how long
    // the window did not answer.
    QElapsedTimer 计时;
    qint64 上次 = 0;
    qint64 最长间隔 = 0;
    int 次数 = 0;
    QTimer 节拍;
    节拍.setInterval(10);
    QObject::connect(&节拍, &QTimer::timeout, [&] {
        const qint64 现在 = 计时.elapsed();
        最长间隔 = std::max(最长间隔, 现在 - 上次);
        上次 = 现在;
        ++次数;
    });

    点击(u"按钮7");
    // Back at once, with the work shown on the surface and in the status line.
    ASSERT_TRUE(窗口.正在生成());
    EXPECT_EQ(窗口.画板().徽标(), 徽标状态::检查中);
    EXPECT_EQ(窗口.画板().徽标提示(), QStringLiteral("正在生成…"));
    // A second 生成 meanwhile is ignored.
    点击(u"按钮7");
    计时.start();
    节拍.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !窗口.正在生成(); }, 120000));
    const qint64 生成时长 = 计时.elapsed();
    const qint64 生成中最长间隔 = 最长间隔;
    ASSERT_TRUE(QTest::qWaitFor([&] { return 窗口.当前检查结果().has_value(); }, 120000));
    节拍.stop();
    const long long 峰值 = 状态千字节("VmHWM");

    EXPECT_EQ(画面().size(), QSize(10000, 10000));
    EXPECT_EQ(窗口.当前检查结果()->判定, check::结论::良好);
    // The window kept answering: the timer ran all along (figures for the record).
    EXPECT_GT(次数, 生成时长 / 10 / 4) << "ticks " << 次数 << " in " << 生成时长 << " ms";
    RecordProperty("generation_ms", static_cast<int>(生成时长));
    RecordProperty("longest_event_loop_gap_ms", static_cast<int>(最长间隔));
    std::printf(
        "10000 px: made in %lld ms, longest event-loop gap %lld ms while making it, %lld ms until the "
        "check's verdict, peak +%lld MB over %lld MB\n",
        static_cast<long long>(生成时长), static_cast<long long>(生成中最长间隔), static_cast<long long>(最长间隔),
        (峰值 - 起始) / 1024, 起始 / 1024);
    if (可测峰值 && 内存数字可信) {
        EXPECT_LE(峰值 - 起始, 900LL * 1024) << "peak " << 峰值 / 1024 << " MB from " << 起始 / 1024 << " MB";
    }

    // Cleared, the memory goes back.
    点击(u"按钮5");
    QCoreApplication::processEvents();
    if (内存数字可信) {
        EXPECT_LE(状态千字节("VmRSS") - 起始, 150LL * 1024);
    }
}

}  // namespace
}  // namespace lumetta::app::测试
