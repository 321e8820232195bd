// A 10000-pixel picture is made on a worker thread: the window answers throughout, shows
// that work is going on, and the memory it takes stays bounded and is given back.
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>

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

// How long the window's thread has waited for a processor so far, in milliseconds (the
// scheduler's own account); -1 when the kernel does not keep it.
long long 等待处理器毫秒() {
    QFile 文件(QStringLiteral("/proc/thread-self/schedstat"));
    if (!文件.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> 字段 = 文件.readAll().trimmed().split(' ');
    return 字段.size() >= 2 ? 字段[1].toLongLong() / 1000000 : -1;
}

// The longest the window's event loop may go without running, in milliseconds.
// On a 2-core machine shared with other builds the gap was 18-36 ms at a load average of 3-5
// (within the 100 ms the window must answer in), and 36-112 ms at a load average of 8, when
// the window's thread waited up to 49 ms for a processor and writing the settings file after
// a picture took 9-64 ms, mostly waiting for the disk. Tests run beside others (ctest -j), so
// the bound asserted is looser than 100 ms; it still catches the faults this test was written
// for, when the finished picture was copied (dark cells and all) on the window's thread and
// big buffers were freed at once: gaps of 0.4-2.8 s. A sanitizer build is unoptimised and
// instruments every memory access, so every step is slower there (69-77 ms measured).
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 最长允许间隔 = 1000;
#else
constexpr qint64 最长允许间隔 = 250;
#endif

// A timer that should tick every 10 ms; the longest gap between its ticks is how long the
// window did not answer, and of that, how long its thread waited for a processor.
class 节拍器 {
public:
    节拍器() {
        节拍_.setInterval(10);
        QObject::connect(&节拍_, &QTimer::timeout, [this] {
            const qint64 现在 = 计时_.elapsed();
            const long long 等待 = 等待处理器毫秒();
            if (现在 - 上次_ > 最长间隔_) {
                最长间隔_ = 现在 - 上次_;
                其中等待_ = 等待 - 上次等待_;
            }
            上次_ = 现在;
            上次等待_ = 等待;
            ++次数_;
        });
    }
    // Starts a new measurement.
    void 开始() {
        计时_.start();
        上次_ = 0;
        上次等待_ = 等待处理器毫秒();
        最长间隔_ = 0;
        其中等待_ = 0;
        次数_ = 0;
        节拍_.start();
    }
    qint64 最长间隔() const { return 最长间隔_; }
    long long 其中等待() const { return 其中等待_; }
    qint64 已过() const { return 计时_.elapsed(); }
    int 次数() const { return 次数_; }

private:
    QTimer 节拍_;
    QElapsedTimer 计时_;
    qint64 上次_ = 0;
    long long 上次等待_ = 0;
    qint64 最长间隔_ = 0;
    long long 其中等待_ = 0;
    int 次数_ = 0;
};

class 大图测试 : public 窗口测试 {
protected:
    bool 等到检查完() {
        return QTest::qWaitFor([&] { return !窗口.正在生成() && 窗口.当前检查结果().has_value(); }, 120000);
    }
    // Waits until the resident size is back within 150 MB of 起始.
    bool 等到内存归还(long long 起始) {
        return QTest::qWaitFor([&] { return 状态千字节("VmRSS") - 起始 <= 150LL * 1024; }, 10000);
    }
};

TEST_F(大图测试, 一万像素在工作线程上生成_窗口一直响应_内存有界并释放) {
    输入(u"组合框_大小", QStringLiteral("10000"));
    控件<QPlainTextEdit>(u"编辑框_Text")->setPlainText(QStringLiteral("https://example.com/a-big-picture"));
    const long long 起始 = 状态千字节("VmRSS");
    const bool 可测峰值 = 重置峰值();
    节拍器 节拍;

    // The click itself is measured too: everything the window does on its own thread counts.
    节拍.开始();
    点击(u"按钮7");
    // Back at once, with the work shown on the surface and in the status line.
    ASSERT_TRUE(窗口.正在生成());
    EXPECT_EQ(窗口.画板().徽标(), 徽标状态::检查中);
    EXPECT_EQ(窗口.画板().徽标提示(), QStringLiteral("正在生成…"));
    // A second 生成 meanwhile is ignored.
    点击(u"按钮7");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !窗口.正在生成(); }, 120000));
    const qint64 生成时长 = 节拍.已过();
    ASSERT_TRUE(等到检查完());
    const qint64 间隔_生成 = 节拍.最长间隔();
    const long long 等待_生成 = 节拍.其中等待();
    const int 次数_生成 = 节拍.次数();
    const long long 峰值 = 状态千字节("VmHWM");

    EXPECT_EQ(画面().size(), QSize(10000, 10000));
    EXPECT_EQ(窗口.当前检查结果()->判定, check::结论::良好);
    EXPECT_GT(次数_生成, 生成时长 / 10 / 4) << "ticks " << 次数_生成 << " in " << 生成时长 << " ms";
    if (可测峰值 && 内存数字可信) {
        EXPECT_LE(峰值 - 起始, 900LL * 1024) << "peak " << 峰值 / 1024 << " MB from " << 起始 / 1024 << " MB";
    }

    // A small picture in its place: the big one's memory goes back, and the window does not
    // wait for it.
    节拍.开始();
    输入(u"组合框_大小", QStringLiteral("250"));
    点击(u"按钮7");
    ASSERT_TRUE(等到检查完());
    const bool 换小后归还 = 等到内存归还(起始);
    const qint64 间隔_换小 = 节拍.最长间隔();
    const long long 等待_换小 = 节拍.其中等待();
    if (内存数字可信) {
        EXPECT_TRUE(换小后归还) << "resident " << 状态千字节("VmRSS") / 1024 << " MB from " << 起始 / 1024 << " MB";
    }

    // A big picture again, then 清除: the same.
    输入(u"组合框_大小", QStringLiteral("6000"));
    点击(u"按钮7");
    ASSERT_TRUE(等到检查完());
    ASSERT_EQ(画面().size(), QSize(6000, 6000));
    节拍.开始();
    点击(u"按钮5");
    const bool 清除后归还 = 等到内存归还(起始);
    QTest::qWait(50);
    const qint64 间隔_清除 = 节拍.最长间隔();
    const long long 等待_清除 = 节拍.其中等待();
    if (内存数字可信) {
        EXPECT_TRUE(清除后归还) << "resident " << 状态千字节("VmRSS") / 1024 << " MB from " << 起始 / 1024 << " MB";
    }

    RecordProperty("generation_ms", static_cast<int>(生成时长));
    RecordProperty("longest_event_loop_gap_ms", static_cast<int>(std::max({间隔_生成, 间隔_换小, 间隔_清除})));
    std::printf(
        "10000 px: made in %lld ms, peak +%lld MB over %lld MB; longest event-loop gap %lld ms until the "
        "check's verdict (%lld ms of it waiting for a processor), %lld ms replacing it by a small picture "
        "(%lld), %lld ms clearing a 6000 px one (%lld)\n",
        static_cast<long long>(生成时长), (峰值 - 起始) / 1024, 起始 / 1024, static_cast<long long>(间隔_生成),
        等待_生成, static_cast<long long>(间隔_换小), 等待_换小, static_cast<long long>(间隔_清除), 等待_清除);
    EXPECT_LE(间隔_生成, 最长允许间隔);
    EXPECT_LE(间隔_换小, 最长允许间隔);
    EXPECT_LE(间隔_清除, 最长允许间隔);
}

}  // namespace
}  // namespace lumetta::app::测试
