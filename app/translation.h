// The interface language: English texts for an English locale, the original Chinese texts
// for every other locale (and for C). The texts are marked with QCoreApplication::translate
// and the Chinese original as the source text; the English ones come from
// app/translations/lumetta_en.ts, compiled into the program.
#pragma once

#include <QLocale>

namespace lumetta::app {

// Installs the English translator into the application when 区域 is an English locale and
// removes it otherwise; true when the interface is English. For any other locale Qt's own
// texts (standard buttons, file and colour dialogs) are shown in Chinese. Call it before
// building windows.
bool 选择界面语言(const QLocale& 区域);

// Whether the interface is English, for texts that come in both languages from elsewhere
// (the scannability check's verdicts).
bool 界面为英文();

}  // namespace lumetta::app
