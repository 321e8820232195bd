// Facts for the about box: who made the program, the system's name, the processor.
#pragma once

#include <QString>
#include <QStringList>

namespace lumetta::app {

// The maker and the contact address shown by "关于".
inline const QString 制作者名称 = QStringLiteral("Lumetta 开发组");
inline const QString 联系地址 = QStringLiteral("lumetta@example.org");

// Windows version names, indexed by the number 版本序号 gives.
const QStringList& 版本名称表();

// Maps the major and minor version numbers of an NT-family system to a row of the table:
// 4 and below -> 4; 5.0/5.1/5.2 -> 5/6/7, other 5.x -> 12; 6.0 to 6.4 -> 8 to 12,
// other 6.x -> 0; 7 and above -> 12.
int 版本序号(int 主版本, int 次版本);
QString 版本名称(int 主版本, int 次版本);

// The name of the running system; on Linux it stands where Windows would show its version.
QString 系统名称();

// The processor's brand string: cpuid leaves 0x80000002-0x80000004 on x86, the "model name"
// line of /proc/cpuinfo elsewhere. Empty when neither is available.
QString 处理器品牌();

// The brand string packed into 48 bytes as cpuid returns it: four words per leaf in the
// order EAX, EBX, ECX, EDX, each little-endian, read up to the first zero byte.
QString 品牌文本(const unsigned (&寄存器)[12]);

// The value of the first "model name" line of a /proc/cpuinfo text, trimmed.
QString 型号名称行(const QString& cpuinfo);

// "制作：<maker>\r\nE-Mail：<contact>\r\n<system>\r\n<processor>".
QString 关于文本(const QString& 系统, const QString& 处理器);

}  // namespace lumetta::app
