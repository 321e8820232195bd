/*
 * Supplies the texts of an about box from three sources: a fixed table of Windows names, Qt's
 * description of the running system, and the processor itself. On x86 the processor name comes
 * from cpuid registers that are unpacked into characters; if those leaves are absent, or on
 * another architecture, the kernel's cpuinfo text is searched instead. The parsing steps take
 * their input as arguments and touch no hardware or file, and nothing here keeps changing state
 * between calls.
 */
#include "app/system_info.h"

#include <QCoreApplication>

#include <QFile>
#include <QSysInfo>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace lumetta::app {

const QStringList& 版本名称表() {
    static const QStringList 表{
        QStringLiteral("未知"),           QStringLiteral("Windows 95"),   QStringLiteral("Windows 98"),
        QStringLiteral("其他Windows ME"), QStringLiteral("Windows MT"),   QStringLiteral("Windows 2000"),
        QStringLiteral("Windows XP"),     QStringLiteral("Windows 2003"), QStringLiteral("Vista"),
        QStringLiteral("Windows 7"),      QStringLiteral("Windows 8"),    QStringLiteral("Windows 8.1"),
        QStringLiteral("Windows 10"),
    };
    return 表;
}

int 版本序号(int 主版本, int 次版本) {
    if (主版本 <= 4) {
        return 4;
    }
    if (主版本 == 5) {
        return 次版本 >= 0 && 次版本 <= 2 ? 5 + 次版本 : 12;
    }
    if (主版本 == 6) {
        return 次版本 >= 0 && 次版本 <= 4 ? 8 + 次版本 : 0;
    }
    return 12;
}

// 版本序号 returns only 0, 4 or 5 to 12, and the table has rows 0 to 12, so at() stays in range;
// removing or reordering rows breaks that pairing.
QString 版本名称(int 主版本, int 次版本) { return 版本名称表().at(版本序号(主版本, 次版本)); }

QString 系统名称() { return QSysInfo::prettyProductName(); }

QString 品牌文本(const unsigned (&寄存器)[12]) {
    // One byte more than the 48 filled below, so strlen finds a zero even when the brand uses all
    // of them.
    char 字节[49] = {};
    for (int i = 0; i < 12; ++i) {
        for (int k = 0; k < 4; ++k) {
            // The lowest byte comes first: 0x65746E49 gives "Inte".
            字节[i * 4 + k] = static_cast<char>((寄存器[i] >> (8 * k)) & 0xFF);
        }
    }
    return QString::fromLatin1(字节, static_cast<qsizetype>(std::strlen(字节)));
}

QString 型号名称行(const QString& cpuinfo) {
    const QStringList 行 = cpuinfo.split(u'\n');
    for (const QString& 一行 : 行) {
        const qsizetype 冒号 = 一行.indexOf(u':');
        // A line without a colon gives -1 and is skipped; trimming drops the padding between the
        // key and its colon.
        if (冒号 > 0 && 一行.left(冒号).trimmed() == QStringLiteral("model name")) {
            return 一行.mid(冒号 + 1).trimmed();
        }
    }
    return {};
}

QString 处理器品牌() {
#if defined(__x86_64__) || defined(__i386__)
    // The highest extended leaf is asked for first, because the brand needs all three leaves up to
    // 0x80000004.
    if (__get_cpuid_max(0x80000000U, nullptr) >= 0x80000004U) {
        unsigned 寄存器[12] = {};
        for (unsigned 叶 = 0; 叶 < 3; ++叶) {
            unsigned* r = 寄存器 + 叶 * 4;
            __get_cpuid(0x80000002U + 叶, &r[0], &r[1], &r[2], &r[3]);
        }
        return 品牌文本(寄存器);
    }
#endif
    QFile 文件(QStringLiteral("/proc/cpuinfo"));
    if (!文件.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return 型号名称行(QString::fromUtf8(文件.readAll()));
}

QString 关于文本(const QString& 系统, const QString& 处理器) {
    return QCoreApplication::translate("About", "制作：") +
           QCoreApplication::translate("About", 制作者名称.toUtf8().constData()) +
           QCoreApplication::translate("About", "\r\nE-Mail：") + 联系地址 + QStringLiteral("\r\n") + 系统 +
           QStringLiteral("\r\n") + 处理器;
}

}  // namespace lumetta::app
