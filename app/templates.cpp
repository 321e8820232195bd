#include "app/templates.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace lumetta::app {
namespace {

std::string_view 去空白(std::string_view 文本) {
    while (!文本.empty() && std::isspace(static_cast<unsigned char>(文本.front()))) {
        文本.remove_prefix(1);
    }
    while (!文本.empty() && std::isspace(static_cast<unsigned char>(文本.back()))) {
        文本.remove_suffix(1);
    }
    return 文本;
}

std::string WiFi转义(std::string_view 文本) {
    std::string 结果;
    for (const char 字 : 文本) {
        if (字 == '\\' || 字 == ';' || 字 == ',' || 字 == ':' || 字 == '"') {
            结果 += '\\';
        }
        结果 += 字;
    }
    return 结果;
}

// A vCard text value: backslash, semicolon and comma escaped, a line break (CRLF, CR or LF)
// written as \n.
std::string 名片转义(std::string_view 文本) {
    std::string 结果;
    for (std::size_t i = 0; i < 文本.size(); ++i) {
        const char 字 = 文本[i];
        if (字 == '\\' || 字 == ';' || 字 == ',') {
            结果 += '\\';
            结果 += 字;
        } else if (字 == '\r' || 字 == '\n') {
            if (字 == '\r' && i + 1 < 文本.size() && 文本[i + 1] == '\n') {
                ++i;
            }
            结果 += "\\n";
        } else {
            结果 += 字;
        }
    }
    return 结果;
}

// A value that is not text (a number, an address) must still stay on its line.
std::string 单行(std::string_view 文本) {
    std::string 结果;
    for (const char 字 : 去空白(文本)) {
        结果 += 字 == '\r' || 字 == '\n' ? ' ' : 字;
    }
    return 结果;
}

// One content line folded so that no physical line exceeds 75 octets: each continuation
// starts with one space. A UTF-8 sequence is never split.
std::string 折行(std::string_view 行) {
    constexpr std::size_t 最长 = 75;
    std::string 结果;
    std::size_t 本行 = 0;
    for (std::size_t i = 0; i < 行.size();) {
        std::size_t 长 = 1;
        while (i + 长 < 行.size() && (static_cast<unsigned char>(行[i + 长]) & 0xC0) == 0x80) {
            ++长;
        }
        if (本行 + 长 > 最长) {
            结果 += "\r\n ";
            本行 = 1;
        }
        结果.append(行.substr(i, 长));
        本行 += 长;
        i += 长;
    }
    return 结果 + "\r\n";
}

bool 不保留(unsigned char 字) { return !(std::isalnum(字) || 字 == '-' || 字 == '.' || 字 == '_' || 字 == '~'); }

// Percent-encodes every octet except the unreserved ones and those in 另外保留.
std::string 百分号编码(std::string_view 文本, std::string_view 另外保留 = {}) {
    static constexpr char 十六进制[] = "0123456789ABCDEF";
    std::string 结果;
    for (const char 字 : 文本) {
        const auto 值 = static_cast<unsigned char>(字);
        if (值 < 0x80 && (!不保留(值) || 另外保留.find(字) != std::string_view::npos)) {
            结果 += 字;
        } else {
            结果 += '%';
            结果 += 十六进制[值 >> 4];
            结果 += 十六进制[值 & 0x0F];
        }
    }
    return 结果;
}

// Every line break as CRLF.
std::string 换行为CRLF(std::string_view 文本) {
    std::string 结果;
    for (std::size_t i = 0; i < 文本.size(); ++i) {
        if (文本[i] == '\r' || 文本[i] == '\n') {
            if (文本[i] == '\r' && i + 1 < 文本.size() && 文本[i + 1] == '\n') {
                ++i;
            }
            结果 += "\r\n";
        } else {
            结果 += 文本[i];
        }
    }
    return 结果;
}

}  // namespace

std::string WiFi内容(const WiFi网络& 网络) {
    std::string 结果 = "WIFI:T:";
    结果 += 网络.加密 == WiFi加密::WPA ? "WPA" : 网络.加密 == WiFi加密::WEP ? "WEP" : "nopass";
    结果 += ";S:" + WiFi转义(网络.名称) + ";";
    if (网络.加密 != WiFi加密::无) {
        结果 += "P:" + WiFi转义(网络.密码) + ";";
    }
    if (网络.隐藏) {
        结果 += "H:true;";
    }
    return 结果 + ";";
}

std::string 名片内容(const 联系人& 人) {
    const std::string_view 姓名 = 去空白(人.姓名);
    // N is family;given: the last word of a name with spaces is the family name, a name
    // without spaces (as Chinese names are written) is kept whole.
    const std::size_t 空格 = 姓名.rfind(' ');
    const std::string 姓名项 = 空格 == std::string_view::npos ? 名片转义(姓名) + ";;;;"
                                                              : 名片转义(去空白(姓名.substr(空格 + 1))) + ";" +
                                                                    名片转义(去空白(姓名.substr(0, 空格))) + ";;;";
    std::string 结果 = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    结果 += 折行("N:" + 姓名项);
    结果 += 折行("FN:" + 名片转义(姓名));
    const auto 加 = [&结果](std::string_view 名, const std::string& 值) {
        if (!值.empty()) {
            结果 += 折行(std::string(名) + 值);
        }
    };
    加("ORG:", 名片转义(去空白(人.单位)));
    加("TEL:", 单行(人.电话));
    加("EMAIL;TYPE=INTERNET:", 名片转义(去空白(人.邮箱)));
    // The whole address goes in the street part of ADR.
    if (!去空白(人.地址).empty()) {
        加("ADR:", ";;" + 名片转义(去空白(人.地址)) + ";;;;");
    }
    加("URL:", 单行(人.网址));
    return 结果 + "END:VCARD\r\n";
}

std::string 邮件内容(std::string_view 地址, std::string_view 主题, std::string_view 正文) {
    // In the address the separators an e-mail address may hold stay; in the header values only
    // the unreserved characters do.
    std::string 结果 = "mailto:" + 百分号编码(去空白(地址), "!$'()*+,;:@");
    char 分隔 = '?';
    if (!主题.empty()) {
        结果 += 分隔 + std::string("subject=") + 百分号编码(主题);
        分隔 = '&';
    }
    if (!正文.empty()) {
        结果 += 分隔 + std::string("body=") + 百分号编码(换行为CRLF(正文));
    }
    return 结果;
}

std::optional<std::string> 整理电话号码(std::string_view 号码) {
    号码 = 去空白(号码);
    std::string 结果;
    bool 有数字 = false;
    for (std::size_t i = 0; i < 号码.size(); ++i) {
        const char 字 = 号码[i];
        if (std::isdigit(static_cast<unsigned char>(字))) {
            有数字 = true;
            结果 += 字;
        } else if (字 == '-' || 字 == '.' || 字 == '(' || 字 == ')' || (字 == '+' && i == 0)) {
            结果 += 字;
        } else if (字 != ' ') {
            return std::nullopt;
        }
    }
    return 有数字 ? std::optional<std::string>(结果) : std::nullopt;
}

std::optional<std::string> 电话内容(std::string_view 号码) {
    const std::optional<std::string> 整理 = 整理电话号码(号码);
    return 整理 ? std::optional<std::string>("tel:" + *整理) : std::nullopt;
}

std::optional<std::string> 短信内容(std::string_view 号码, std::string_view 文本) {
    const std::optional<std::string> 整理 = 整理电话号码(号码);
    return 整理 ? std::optional<std::string>("SMSTO:" + *整理 + ":" + std::string(文本)) : std::nullopt;
}

bool 坐标有效(std::string_view 文本, double 界限) {
    文本 = 去空白(文本);
    // [-]digits[.digits]
    std::size_t i = !文本.empty() && 文本.front() == '-' ? 1 : 0;
    const auto 数字串 = [&文本, &i] {
        const std::size_t 起 = i;
        while (i < 文本.size() && std::isdigit(static_cast<unsigned char>(文本[i]))) {
            ++i;
        }
        return i > 起;
    };
    if (!数字串()) {
        return false;
    }
    if (i < 文本.size() && 文本[i] == '.') {
        ++i;
        if (!数字串()) {
            return false;
        }
    }
    if (i != 文本.size()) {
        return false;
    }
    double 值 = 0;
    const auto [尾, 错] = std::from_chars(文本.data(), 文本.data() + 文本.size(), 值);
    return 错 == std::errc() && 尾 == 文本.data() + 文本.size() && std::fabs(值) <= 界限;
}

std::optional<std::string> 位置内容(std::string_view 纬度, std::string_view 经度) {
    if (!坐标有效(纬度, 90) || !坐标有效(经度, 180)) {
        return std::nullopt;
    }
    return "geo:" + std::string(去空白(纬度)) + "," + std::string(去空白(经度));
}

std::optional<std::string> 网址内容(std::string_view 链接) {
    链接 = 去空白(链接);
    if (链接.empty()) {
        return std::nullopt;
    }
    // A scheme is letters, digits, + - . after a first letter, then ":"; "host:8080" is a
    // host with a port, not a scheme.
    std::size_t i = 0;
    if (std::isalpha(static_cast<unsigned char>(链接[0]))) {
        while (i < 链接.size() && (std::isalnum(static_cast<unsigned char>(链接[i])) || 链接[i] == '+' ||
                                   链接[i] == '-' || 链接[i] == '.')) {
            ++i;
        }
    }
    bool 有方案 = i > 0 && i < 链接.size() && 链接[i] == ':';
    if (有方案) {
        std::size_t j = i + 1;
        while (j < 链接.size() && std::isdigit(static_cast<unsigned char>(链接[j]))) {
            ++j;
        }
        const bool 端口 = j > i + 1 && (j == 链接.size() || 链接[j] == '/' || 链接[j] == '?' || 链接[j] == '#');
        有方案 = !端口;
    }
    // A URI holds only the characters RFC 3986 allows; everything else (spaces, controls,
    // the UTF-8 bytes of other scripts) is percent-encoded, and a "%" that already starts
    // an escape stays as it is.
    const auto 十六进制 = [](char 字) { return std::isxdigit(static_cast<unsigned char>(字)) != 0; };
    std::string 编码 = 有方案 ? std::string() : std::string("https://");
    for (std::size_t k = 0; k < 链接.size(); ++k) {
        const auto 字节 = static_cast<unsigned char>(链接[k]);
        const bool 已编码 = 字节 == '%' && k + 2 < 链接.size() && 十六进制(链接[k + 1]) && 十六进制(链接[k + 2]);
        if (已编码 || (字节 < 0x80 && (std::isalnum(字节) ||
                                       std::string_view("-._~:/?#[]@!$&'()*+,;=").find(static_cast<char>(字节)) !=
                                           std::string_view::npos))) {
            编码 += static_cast<char>(字节);
        } else {
            static constexpr char 数字[] = "0123456789ABCDEF";
            编码 += '%';
            编码 += 数字[字节 >> 4];
            编码 += 数字[字节 & 0xF];
        }
    }
    return 编码;
}

}  // namespace lumetta::app
