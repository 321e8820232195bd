#include "qr/model/record.h"

#include <cmath>
#include <string_view>

#include "qr/core/error.h"
#include "qr/core/integer_list.h"
#include "qr/model/module.h"

namespace lumetta::qr {

void 二维码类::初始化模块表() {
    清除();
    建立模式表();
    建立版本表();
    建立容错级别表();
    初始化GF256();
}

namespace {

void 填两个域(模块共享数据& 表) {
    表.二维码域.初始化域(二维码域本原多项式);
    表.第二域.初始化域(第二域本原多项式);
}

void 填模式表(模式容器& 模式) {
    模式类 临时;
    临时.置值(读整数列表("10,12,14"), 1, "数字");
    模式.数字 = 临时;
    临时.置值(读整数列表("9,11,13"), 2, "字母数字");
    模式.字母数字 = 临时;
    临时.置值(读整数列表("8,16,16"), 4, "字节");
    模式.字节 = 临时;
    临时.置值(读整数列表("8,10,12"), 8, "汉字");
    模式.汉字 = 临时;
}

void 填容错级别表(容错级别容器& 级别) {
    // Format bits are the level bits of the format information: L 01, M 00, Q 11, H 10.
    级别.L.置值(1, 1, "L");
    级别.M.置值(2, 0, "M");
    级别.Q.置值(3, 3, "Q");
    级别.H.置值(4, 2, "H");
    // The list copies the levels, so it has to be built after all four are set; index 3 then
    // yields Q.
    级别.列表 = {级别.L, 级别.M, 级别.Q, 级别.H};
}

}  // namespace

void 建立模块表(模块共享数据& 表) {
    表.模块名 = "二维码模块";
    // A default record holds 0 in its integer fields, which 是否有效 accepts; clearing makes them -1.
    表.共享二维码.清除();
    填模式表(表.模式);
    表.版本表.查看(解析版本表());
    填容错级别表(表.容错级别);
    填两个域(表);
}

void 二维码类::初始化GF256() { 填两个域(模块()); }

模式类 二维码类::取模式_按位(int 模式位) const {
    const 模式容器& 模式 = 模块().模式;
    switch (模式位) {
        case 1: return 模式.数字;
        case 2: return 模式.字母数字;
        case 4: return 模式.字节;
        default: return 模式类{};
    }
}

void 二维码类::建立模式表() { 填模式表(模块().模式); }

版本类 二维码类::取版本_通过版本号(int 版本号) const {
    const 版本列表& 版本表 = 模块().版本表;
    if (版本号 < 1 || 版本号 > 40 || 版本号 > static_cast<int>(版本表.size()))
        报告异常(类名_, "取版本_通过版本号", "版本号不在0到40之间。当前版本号：" + std::to_string(版本号));
    return 版本表[static_cast<std::size_t>(版本号 - 1)];
}

版本类 二维码类::取版本_通过维长度(int 维长度) const {
    // 25 passes with remainder 1 and becomes version 2. A negative length leaves no positive
    // remainder and is rejected here.
    if (std::fabs(std::fmod(static_cast<double>(维长度), 4.0) - 1.0) > 1e-7)
        报告异常(类名_, "取版本_通过维长度", "维长度不为4的位数加1。当前维数：" + std::to_string(维长度));
    // Arithmetic shift: 17 -> 0 and 13 -> -1, both rejected by the range test.
    return 取版本_通过版本号((维长度 - 17) >> 2);
}

void 二维码类::建立版本表() { 模块().版本表.查看(解析版本表()); }

容错级别类 二维码类::取容错级别_按索引(int 索引) const {
    const std::vector<容错级别类>& 列表 = 模块().容错级别.列表;
    if (索引 < 1 || 索引 > static_cast<int>(列表.size()))
        报告异常("二维码类", "取容错级别_按索引", "索引异常。当前索引：" + std::to_string(索引));
    return 列表[static_cast<std::size_t>(索引 - 1)];
}

void 二维码类::建立容错级别表() { 填容错级别表(模块().容错级别); }

bool 二维码类::是否有效() const {
    return 版本号_ != -1 && 矩阵宽度_ != -1 && 掩图_ != -1 && 总字节数_ != -1 && 数据字节数_ != -1 &&
           容错字节数_ != -1 && 容错块数_ != -1;
}

int 二维码类::矩阵取值(int x, int y) const {
    const int 值 = 矩阵_.取格值(x, y);
    // An unwritten module (255) is reported here too.
    if (值 != 0 && 值 != 1) 报告异常(类名_, "矩阵取值", "值异常，当前值为：" + std::to_string(值));
    return 值;
}

void 二维码类::清除() {
    版本号_ = -1;
    矩阵宽度_ = -1;
    掩图_ = -1;
    总字节数_ = -1;
    数据字节数_ = -1;
    容错字节数_ = -1;
    容错块数_ = -1;
}

}  // namespace lumetta::qr
