// The ready-made contents against published examples (RFC 3966, 5870, 6068, the Wi-Fi
// form readers use) and the escaping cases.
#include <gtest/gtest.h>

#include <string>

#include "app/templates.h"

namespace lumetta::app {
namespace {

// Each row pairs a network with its exact text. A backslash goes before quote, semicolon,
// backslash, comma and colon, so a,b:c becomes a\,b\:c, while Chinese text passes unchanged. The
// open network drops its password even though one is given, and H:true appears just for the hidden
// one.
TEST(模板, WiFi内容) {
    struct 例 {
        WiFi网络 网络;
        std::string 期望;
    };
    const 例 表[] = {
        {{"mynetwork", "mypass", WiFi加密::WPA, false}, "WIFI:T:WPA;S:mynetwork;P:mypass;;"},
        {{"Home", "12345", WiFi加密::WEP, true}, "WIFI:T:WEP;S:Home;P:12345;H:true;;"},
        {{"Cafe", "ignored", WiFi加密::无, false}, "WIFI:T:nopass;S:Cafe;;"},
        {{"\"foo;bar\\baz\"", "a,b:c", WiFi加密::WPA, false}, "WIFI:T:WPA;S:\\\"foo\\;bar\\\\baz\\\";P:a\\,b\\:c;;"},
        {{"咖啡馆", "密码", WiFi加密::WPA, false}, "WIFI:T:WPA;S:咖啡馆;P:密码;;"},
    };
    for (const 例& 项 : 表) {
        EXPECT_EQ(WiFi内容(项.网络), 项.期望);
    }
}

// The name is split at its last space: "John Q Public" gives family name Public and given name
// John Q. In the address the line feed becomes the two characters \n, so it cannot end the ADR
// line early.
TEST(模板, 名片的字段与转义) {
    const 联系人 人{"John Q Public", "+1-201-555-0123",        "jqp@example.com",
                    "ABC, Inc.",     "1 Main St;\nSuite 2\\3", "https://example.com/"};
    EXPECT_EQ(名片内容(人),
              "BEGIN:VCARD\r\nVERSION:3.0\r\n"
              "N:Public;John Q;;;\r\n"
              "FN:John Q Public\r\n"
              "ORG:ABC\\, Inc.\r\n"
              "TEL:+1-201-555-0123\r\n"
              "EMAIL;TYPE=INTERNET:jqp@example.com\r\n"
              "ADR:;;1 Main St\\;\\nSuite 2\\\\3;;;;\r\n"
              "URL:https://example.com/\r\n"
              "END:VCARD\r\n");
    // Empty fields are left out; a name without spaces is the family name whole.
    EXPECT_EQ(名片内容({"张三", "", "", "", "", ""}),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nN:张三;;;;\r\nFN:张三\r\nEND:VCARD\r\n");
}

// Undoes the folding: a CRLF followed by one space joins the lines.
std::string 展开(std::string 文本) {
    // The search sets i in the condition before the body uses it. Erasing three bytes removes the
    // CRLF and the one space that folding added, and leaves the address bytes alone.
    for (std::size_t i; (i = 文本.find("\r\n ")) != std::string::npos;) {
        文本.erase(i, 3);
    }
    return 文本;
}

TEST(模板, 名片长行折在75个八位组内且不拆开字符) {
    // The third address is the hard one: 40 characters of three bytes. After the leading space a
    // continuation has room for 74 bytes, which is not a multiple of three, so it must stop at 24
    // characters (72 bytes).
    for (const std::string& 地址 : {std::string(200, 'x'), std::string("北京市海淀区") + std::string(100, 'y'), [] {
                                        std::string 字;
                                        for (int i = 0; i < 40; ++i) 字 += "路";
                                        return 字;
                                    }()}) {
        const std::string 卡 = 名片内容({"A", "", "", "", 地址, ""});
        std::size_t 起 = 0;
        // Steps from one CRLF to the next, so the limit of 75 counts a continuation's leading
        // space but not the line ending.
        for (std::size_t 止; (止 = 卡.find("\r\n", 起)) != std::string::npos; 起 = 止 + 2) {
            const std::string 行 = 卡.substr(起, 止 - 起);
            EXPECT_LE(行.size(), 75U) << 行;
            // A continuation never starts inside a UTF-8 sequence.
            if (行.size() > 1 && 行[0] == ' ') {
                // UTF-8 continuation bytes have 10 as their top two bits, so masking with 0xC0
                // gives 0x80. 路 is E8 B7 AF: a line starting at E8 passes, one starting at B7
                // fails.
                EXPECT_NE(static_cast<unsigned char>(行[1]) & 0xC0, 0x80) << 行;
            }
        }
        EXPECT_NE(卡.find("\r\n "), std::string::npos);
        EXPECT_NE(展开(卡).find("ADR:;;" + 地址 + ";;;;\r\n"), std::string::npos);
    }
}

// The @ between mailbox and domain stays, while % and & become %25 and %26. A lone line feed and a
// CRLF both become %0D%0A. Empty subject or body is left out, and the first one present follows ?,
// the second &.
TEST(模板, 邮件按百分号编码) {
    EXPECT_EQ(邮件内容("gorby%kremvax@example.com", "", ""), "mailto:gorby%25kremvax@example.com");
    EXPECT_EQ(邮件内容("Mike&family@example.org", "", ""), "mailto:Mike%26family@example.org");
    EXPECT_EQ(邮件内容("infobot@example.com", "", "send current-issue\nsend index"),
              "mailto:infobot@example.com?body=send%20current-issue%0D%0Asend%20index");
    EXPECT_EQ(邮件内容("user@example.org", "café", ""), "mailto:user@example.org?subject=caf%C3%A9");
    EXPECT_EQ(邮件内容("a@b.c", "1+1=2 & more?#", "x\r\ny"),
              "mailto:a@b.c?subject=1%2B1%3D2%20%26%20more%3F%23&body=x%0D%0Ay");
}

TEST(模板, 电话与短信) {
    EXPECT_EQ(电话内容("+1-201-555-0123"), "tel:+1-201-555-0123");
    EXPECT_EQ(电话内容(" +86 10 1234 5678 "), "tel:+861012345678");
    EXPECT_EQ(短信内容("+15555555555", "hello: world"), "SMSTO:+15555555555:hello: world");
    // One row per rule: empty, blank, a letter, a plus after a digit, a plus without digits, a
    // foreign separator. Both builders must refuse the same numbers.
    for (const char* 坏 : {"", "  ", "12a4", "1+2", "+", "555;1"}) {
        EXPECT_FALSE(电话内容(坏)) << 坏;
        EXPECT_FALSE(短信内容(坏, "x")) << 坏;
    }
}

// Both limits are inclusive, and the digits come back as typed apart from outer spaces: 90.0 is
// not shortened to 90.
TEST(模板, 位置检查范围) {
    EXPECT_EQ(位置内容("13.4125", "103.8667"), "geo:13.4125,103.8667");
    EXPECT_EQ(位置内容(" -90 ", "180"), "geo:-90,180");
    EXPECT_EQ(位置内容("90.0", "-180.0"), "geo:90.0,-180.0");
    // The first four rows break the range, the rest the form. 1e1 and 0x10 would be in range as
    // numbers, so a plain numeric conversion would let them through.
    const char* 坏[][2] = {{"91", "0"},   {"-90.0001", "0"}, {"0", "180.5"}, {"0", "-181"}, {"", "0"},    {"1e1", "0"},
                           {"0x10", "0"}, {"1.", "0"},       {".5", "0"},    {"nan", "0"},  {"4 5", "0"}, {"1,5", "0"}};
    for (const auto& 项 : 坏) {
        EXPECT_FALSE(位置内容(项[0], 项[1])) << 项[0] << " " << 项[1];
    }
}

TEST(模板, 网址补上https) {
    EXPECT_EQ(网址内容("example.org"), "https://example.org");
    EXPECT_EQ(网址内容(" example.org/a?b=c "), "https://example.org/a?b=c");
    // A colon alone does not make a scheme: localhost:8080 still gets the https prefix.
    EXPECT_EQ(网址内容("localhost:8080/x"), "https://localhost:8080/x");
    EXPECT_EQ(网址内容("http://example.org"), "http://example.org");
    EXPECT_EQ(网址内容("HTTPS://example.org"), "HTTPS://example.org");
    EXPECT_EQ(网址内容("ftp://example.org/f"), "ftp://example.org/f");
    EXPECT_FALSE(网址内容("   "));
    // What a URI may not hold is percent-encoded; what is already encoded stays.
    EXPECT_EQ(网址内容("example.com/路径?q=a b"), "https://example.com/%E8%B7%AF%E5%BE%84?q=a%20b");
    // %20 is kept as a valid escape. In %zz and in the final % no two hex digits follow, so the
    // percent sign itself becomes %25.
    EXPECT_EQ(网址内容("http://x.org/a%20b%zz%"), "http://x.org/a%20b%25zz%25");
    EXPECT_EQ(网址内容("http://x.org/\"<>\t{}|^`"), "http://x.org/%22%3C%3E%09%7B%7D%7C%5E%60");
    EXPECT_EQ(网址内容("http://x.org/-._~:/?#[]@!$&'()*+,;="), "http://x.org/-._~:/?#[]@!$&'()*+,;=");
}

}  // namespace
}  // namespace lumetta::app
