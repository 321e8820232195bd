// The version table against the symbol geometry and the standard's published figures.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model_test_support.h"
#include "qr/model/version_table.h"

namespace lumetta::qr::测试 {
namespace {

using 版本表测试 = 已启动模块;

const qr::版本列表& 版本表() { return 模块().版本表; }

std::vector<容错级别类> 四个级别() { return 模块().容错级别.列表; }

int 数据字节数(const 版本类& 版本, const 容错级别类& 级别) {
    const 容错块组类 块组 = 版本.取容错块组(级别);
    int 和 = 0;
    for (const 容错块类& 组 : 块组.取容错块表()) 和 += 组.取块数() * 组.取数据字节数();
    return 和;
}

// Counts the modules left for data and EC codewords once every function pattern of the
// version is laid out: finders with separators, timing lines, alignment patterns (those
// not overlapping a finder), both format areas with the dark module, and for v >= 7 the
// two version areas.
int 数据模块数(int 版本号, std::span<const int> 中心) {
    const int n = 17 + 4 * 版本号;
    std::vector<char> 占用(static_cast<std::size_t>(n * n), 0);
    auto 标记 = [&](int 行0, int 列0, int 高, int 宽) {
        for (int r = 行0; r < 行0 + 高; ++r)
            for (int c = 列0; c < 列0 + 宽; ++c) 占用[static_cast<std::size_t>(r * n + c)] = 1;
    };
    auto 在寻像区 = [&](int r, int c) { return (r < 8 && c < 8) || (r < 8 && c >= n - 8) || (r >= n - 8 && c < 8); };
    标记(0, 0, 8, 8);
    标记(0, n - 8, 8, 8);
    标记(n - 8, 0, 8, 8);
    标记(6, 0, 1, n);
    标记(0, 6, n, 1);
    for (int r : 中心)
        for (int c : 中心) {
            const bool 重叠 =
                在寻像区(r - 2, c - 2) || 在寻像区(r - 2, c + 2) || 在寻像区(r + 2, c - 2) || 在寻像区(r + 2, c + 2);
            if (!重叠) 标记(r - 2, c - 2, 5, 5);
        }
    标记(8, 0, 1, 9);  // format, beside the top-left finder
    标记(0, 8, 9, 1);
    标记(8, n - 8, 1, 8);  // format, beside the top-right finder
    标记(n - 8, 8, 8, 1);  // format beside the bottom-left finder, with the dark module
    if (版本号 >= 7) {
        标记(0, n - 11, 6, 3);
        标记(n - 11, 0, 3, 6);
    }
    int 空闲 = 0;
    for (char 格 : 占用) 空闲 += 格 == 0;
    return 空闲;
}

// Remainder bits after the last codeword, as the standard lists them by version range.
int 剩余位数(int 版本号) {
    if (版本号 == 1) return 0;
    if (版本号 <= 6) return 7;
    if (版本号 <= 13) return 0;
    if (版本号 <= 20) return 3;
    if (版本号 <= 27) return 4;
    if (版本号 <= 34) return 3;
    return 0;
}

TEST_F(版本表测试, 每个版本的总字节数等于数据模块数除以八) {
    ASSERT_EQ(版本表().size(), 40u);
    for (int v = 1; v <= 40; ++v) {
        const 版本类& 版本 = 版本表()[static_cast<std::size_t>(v - 1)];
        ASSERT_EQ(版本.取版本号(), v);
        const int 模块数 = 数据模块数(v, 版本.方位调整坐标());
        EXPECT_EQ(版本.取总字节数(), 模块数 / 8) << "version " << v;
        EXPECT_EQ(模块数 % 8, 剩余位数(v)) << "version " << v;
    }
}

TEST_F(版本表测试, 每个版本和级别的数据与容错字节之和等于总字节数) {
    for (const 版本类& 版本 : 版本表())
        for (const 容错级别类& 级别 : 四个级别()) {
            const 容错块组类 块组 = 版本.取容错块组(级别);
            EXPECT_EQ(数据字节数(版本, 级别) + 块组.取容错字节总数(), 版本.取总字节数())
                << "version " << 版本.取版本号() << " level " << 级别.取名称();
        }
}

// Shape rules of the standard's table: the second group's blocks carry one data codeword
// more; capacity falls from L to H and grows with the version.
TEST_F(版本表测试, 块布局符合标准的形状规则) {
    for (const 版本类& 版本 : 版本表()) {
        int 上一级容量 = 1 << 30;
        for (const 容错级别类& 级别 : 四个级别()) {
            const std::vector<容错块类> 组 = 版本.取容错块组(级别).取容错块表();
            ASSERT_GE(组.size(), 1u);
            ASSERT_LE(组.size(), 2u);
            if (组.size() == 2) {
                EXPECT_EQ(组[1].取数据字节数(), 组[0].取数据字节数() + 1);
            }
            const int 容量 = 数据字节数(版本, 级别);
            EXPECT_LT(容量, 上一级容量) << "version " << 版本.取版本号() << " level " << 级别.取名称();
            上一级容量 = 容量;
            if (版本.取版本号() > 1) {
                const 版本类& 前一版本 = 版本表()[static_cast<std::size_t>(版本.取版本号() - 2)];
                EXPECT_GT(容量, 数据字节数(前一版本, 级别)) << "version " << 版本.取版本号();
            }
        }
    }
}

// Annex E: v/7 + 2 centres from 6 to the last-but-six module, evenly spaced (an even step)
// after the first.
TEST_F(版本表测试, 校正图形中心符合附录E的规律) {
    EXPECT_TRUE(版本表()[0].方位调整坐标().empty());
    for (int v = 2; v <= 40; ++v) {
        const std::span<const int> c = 版本表()[static_cast<std::size_t>(v - 1)].方位调整坐标();
        ASSERT_EQ(static_cast<int>(c.size()), v / 7 + 2) << "version " << v;
        EXPECT_EQ(c.front(), 6);
        EXPECT_EQ(c.back(), 4 * v + 10);
        for (std::size_t i = 2; i < c.size(); ++i) {
            EXPECT_EQ(c[i] - c[i - 1], c[2] - c[1]) << "version " << v;
            EXPECT_EQ((c[i] - c[i - 1]) % 2, 0) << "version " << v;
        }
    }
}

struct 布局 {
    int 每块容错字节数;
    std::vector<std::pair<int, int>> 组;  // blocks x data codewords
};

struct 版本示例 {
    int 版本号;
    std::vector<int> 中心;
    int 总字节数;
    布局 L, M, Q, H;
};

TEST_F(版本表测试, 示例版本的块布局) {
    const 版本示例 示例[] = {
        {1, {}, 26, {7, {{1, 19}}}, {10, {{1, 16}}}, {13, {{1, 13}}}, {17, {{1, 9}}}},
        {5, {6, 30}, 134, {26, {{1, 108}}}, {24, {{2, 43}}}, {18, {{2, 15}, {2, 16}}}, {22, {{2, 11}, {2, 12}}}},
        {7, {6, 22, 38}, 196, {20, {{2, 78}}}, {18, {{4, 31}}}, {18, {{2, 14}, {4, 15}}}, {26, {{4, 13}, {1, 14}}}},
        {40,
         {6, 30, 58, 86, 114, 142, 170},
         3706,
         {30, {{19, 118}, {6, 119}}},
         {28, {{18, 47}, {31, 48}}},
         {30, {{34, 24}, {34, 25}}},
         {30, {{20, 15}, {61, 16}}}},
    };
    for (const 版本示例& e : 示例) {
        SCOPED_TRACE("version " + std::to_string(e.版本号));
        const 版本类& 版本 = 版本表()[static_cast<std::size_t>(e.版本号 - 1)];
        std::vector<int> 输出{99};
        EXPECT_EQ(版本.取方位调整坐标(输出), e.中心);
        EXPECT_EQ(输出, e.中心);
        EXPECT_EQ(版本.取总字节数(), e.总字节数);
        const 布局* 期望[] = {&e.L, &e.M, &e.Q, &e.H};
        for (int i = 0; i < 4; ++i) {
            const 容错块组类 块组 = 版本.取容错块组(四个级别()[static_cast<std::size_t>(i)]);
            EXPECT_EQ(块组.取每块容错字节数(), 期望[i]->每块容错字节数);
            std::vector<std::pair<int, int>> 实际;
            int 块数 = 0;
            for (const 容错块类& 组 : 块组.取容错块表()) {
                实际.emplace_back(组.取块数(), 组.取数据字节数());
                块数 += 组.取块数();
            }
            EXPECT_EQ(实际, 期望[i]->组);
            EXPECT_EQ(块组.取块数(), 块数);
            EXPECT_EQ(块组.取容错字节总数(), 块数 * 期望[i]->每块容错字节数);
        }
    }
    // Capacities the encoder's limits rest on: 1-M holds 16 data codewords, 40-L 2956.
    EXPECT_EQ(数据字节数(版本表()[0], 模块().容错级别.M), 16);
    EXPECT_EQ(数据字节数(版本表()[39], 模块().容错级别.L), 2956);
}

TEST_F(版本表测试, 维数与文本) {
    EXPECT_EQ(版本表()[0].取维数(), 21);
    EXPECT_EQ(版本表()[39].取维数(), 177);
    EXPECT_EQ(版本表()[6].到文本(), "7");
    EXPECT_EQ(版本表()[39].到文本(), "40");
}

TEST_F(版本表测试, 无序号的级别取容错块组是索引错误) {
    const 版本类& 版本 = 版本表()[0];
    EXPECT_THROW(版本.取容错块组(容错级别类{}), std::out_of_range);
    EXPECT_THROW(版本.取容错块组(容错级别类(5, 0, "X")), std::out_of_range);
    EXPECT_THROW(版本类{}.取容错块组(模块().容错级别.L), std::out_of_range);
}

TEST(容错块组类测试, 置值替换先前的组) {
    容错块组类 块组;
    EXPECT_TRUE(块组.取容错块表().empty());
    EXPECT_EQ(块组.取块数(), 0);
    块组.置值_两组(18, 容错块类(2, 15), 容错块类(2, 16));
    EXPECT_EQ(块组.取块数(), 4);
    EXPECT_EQ(块组.取容错字节总数(), 72);
    块组.置值_一组(26, 容错块类(1, 108));
    ASSERT_EQ(块组.取容错块表().size(), 1u);
    EXPECT_EQ(块组.取容错块表()[0], 容错块类(1, 108));
    EXPECT_EQ(块组.取块数(), 1);
    EXPECT_EQ(块组.取容错字节总数(), 26);
}

TEST(版本类测试, 置值复制参数且总字节数只看L布局) {
    容错块组类 L, 其他;
    L.置值_一组(26, 容错块类(1, 108));
    其他.置值_一组(1, 容错块类(1, 1));  // inconsistent on purpose: only L counts
    std::vector<int> 中心{6, 30};
    版本类 版本;
    版本.置值(5, 中心, L, 其他, 其他, 其他);
    中心.push_back(99);
    L.置值_一组(1, 容错块类(1, 1));
    std::vector<int> 输出;
    EXPECT_EQ(版本.取方位调整坐标(输出), (std::vector<int>{6, 30}));
    EXPECT_EQ(版本.取总字节数(), 134);
    EXPECT_EQ(版本.取容错块组(容错级别类(1, 1, "L")).取每块容错字节数(), 26);
    EXPECT_EQ(版本.取容错块组(容错级别类(4, 2, "H")).取每块容错字节数(), 1);
    // A record holds at most seven centres (the most any version has); more are refused
    // and the record keeps what it had.
    EXPECT_THROW(版本.置值(6, std::vector<int>(8, 6), L, 其他, 其他, 其他), std::out_of_range);
    EXPECT_EQ(版本.取方位调整坐标(输出), (std::vector<int>{6, 30}));
    // An empty record has no layouts.
    EXPECT_THROW(版本类{}.取容错块组(容错级别类(1, 1, "L")), std::out_of_range);
}

// The module's list reads the built-in table in place; a change makes a copy of its own,
// and copies of a list never share what one of them changes.
TEST(版本列表测试, 改动前查看常量改动后自有一份) {
    const std::span<const 版本类> 常量 = 解析版本表();
    版本列表 列表;
    列表.查看(常量);
    EXPECT_EQ(&列表[0], &常量[0]);
    EXPECT_EQ(列表.size(), 40u);

    版本列表 副本 = 列表;
    副本.pop_back();
    EXPECT_EQ(副本.size(), 39u);
    EXPECT_NE(&副本[0], &常量[0]);
    EXPECT_EQ(副本[38], 常量[38]);
    EXPECT_EQ(列表.size(), 40u);  // the original still views the constants
    EXPECT_EQ(&列表[0], &常量[0]);

    版本列表 再副本 = 副本;  // a copy of a list with its own records has its own too
    再副本.pop_back();
    EXPECT_EQ(副本.size(), 39u);
    EXPECT_EQ(再副本.size(), 38u);
    EXPECT_NE(&再副本[0], &副本[0]);

    版本列表 移来 = std::move(再副本);
    EXPECT_EQ(移来.size(), 38u);
    EXPECT_EQ(移来.back(), 常量[37]);
    EXPECT_THROW(移来.at(38), std::out_of_range);

    列表.clear();
    EXPECT_TRUE(列表.empty());
    列表.assign(常量.begin(), 常量.begin() + 2);
    EXPECT_EQ(列表.size(), 2u);
    EXPECT_NE(&列表[0], &常量[0]);
}

}  // namespace
}  // namespace lumetta::qr::测试
