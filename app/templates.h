// Ready-made contents for the text box: the texts phones recognise for a Wi-Fi network, a
// contact card, an e-mail, a phone call, a text message, a place and a web link. Plain
// functions over UTF-8 text; the template dialogs collect the fields and call them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumetta::app {

enum class WiFi加密 { WPA, WEP, 无 };

struct WiFi网络 {
    std::string 名称;  // SSID
    std::string 密码;
    WiFi加密 加密 = WiFi加密::WPA;
    bool 隐藏 = false;
};

// "WIFI:T:WPA;S:name;P:password;H:true;;" with \ ; , : and " escaped by a backslash; an open
// network has T:nopass and no password, a visible one no H field.
std::string WiFi内容(const WiFi网络& 网络);

struct 联系人 {
    std::string 姓名;
    std::string 电话;
    std::string 邮箱;
    std::string 单位;
    std::string 地址;
    std::string 网址;
};

// A vCard 3.0 with CRLF line ends, text values escaped and lines folded at 75 octets.
// Empty fields are left out; FN and N are always there.
std::string 名片内容(const 联系人& 人);

// "mailto:" with the address, subject and body percent-encoded as UTF-8; line breaks in the
// body become %0D%0A.
std::string 邮件内容(std::string_view 地址, std::string_view 主题, std::string_view 正文);

// A phone number as the dialogs accept it: digits with an optional leading "+" and the
// visual separators - . ( ); spaces are dropped. nullopt when anything else is in it or
// there is no digit.
std::optional<std::string> 整理电话号码(std::string_view 号码);

// "tel:" and "SMSTO:number:text"; nullopt for a number 整理电话号码 refuses.
std::optional<std::string> 电话内容(std::string_view 号码);
std::optional<std::string> 短信内容(std::string_view 号码, std::string_view 文本);

// A decimal coordinate ("-12.5") within -界限..界限; surrounding spaces are ignored.
bool 坐标有效(std::string_view 文本, double 界限);
// "geo:lat,lon" as typed; nullopt when latitude is outside -90..90 or longitude outside
// -180..180 or either is no decimal number.
std::optional<std::string> 位置内容(std::string_view 纬度, std::string_view 经度);

// The link with "https://" put in front when it has no scheme ("example.org/a",
// "example.org:8080") and what a URI may not hold percent-encoded (a space as %20,
// non-ASCII as its UTF-8 bytes; escapes already there are kept); nullopt for an empty link.
std::optional<std::string> 网址内容(std::string_view 链接);

}  // namespace lumetta::app
