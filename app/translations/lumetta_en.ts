<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>About</name>
    <message>
        <source>制作：</source>
        <translation>Made by: </translation>
    </message>
    <message>
        <source>&#xd;
E-Mail：</source>
        <translation>&#xd;
E-mail: </translation>
    </message>
    <message>
        <source>Lumetta 开发组</source>
        <translation>the Lumetta team</translation>
    </message>
</context>
<context>
    <name>Banner</name>
    <message>
        <source>二维码生成工具</source>
        <translation>QR code maker</translation>
    </message>
</context>
<context>
    <name>CaptionDialog</name>
    <message>
        <source>文本在二维码中的位置</source>
        <translation>Caption position</translation>
    </message>
    <message>
        <source>左边距离</source>
        <translation>From left</translation>
    </message>
    <message>
        <source>顶边距离</source>
        <translation>From top</translation>
    </message>
    <message>
        <source>水平居中</source>
        <translation>Centre X</translation>
    </message>
    <message>
        <source>垂直居中</source>
        <translation>Centre Y</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>程序运行异常提示</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>LOGO类：&#xd;
LOGO可加可不加，加的话输入文件路径即可.&#xd;
LOGO大小：&#xd;
看你需要，需要就设置，不需要的话不管他即可.&#xd;
文字类：&#xd;
文字可加可不加，位置需要单独设置，另外如果加了文字，二维码需要重新生成.</source>
        <translation>Logo:&#xd;
The logo is optional; to add one, enter its file path.&#xd;
Logo size:&#xd;
Set it if you need it, otherwise leave it alone.&#xd;
Caption:&#xd;
The caption is optional; its place is set separately, and after adding a caption, generate the code again.</translation>
    </message>
    <message>
        <source>点击右边的按钮展开</source>
        <translation>Press → for more</translation>
    </message>
    <message>
        <source>请在此处输入文本</source>
        <translation>Type the text here</translation>
    </message>
    <message>
        <source>保存位置/文件格式</source>
        <translation>Save to / format</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>文件格式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>自定义文件名</source>
        <translation>Custom name</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>生成</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>容错</source>
        <translation>Error correction</translation>
    </message>
    <message>
        <source>L（低 - 7%）</source>
        <translation>L (low - 7%)</translation>
    </message>
    <message>
        <source>M（中 - 15%）</source>
        <translation>M (medium - 15%)</translation>
    </message>
    <message>
        <source>Q（中高 - 25%）</source>
        <translation>Q (quartile - 25%)</translation>
    </message>
    <message>
        <source>H（高 - 30%）</source>
        <translation>H (high - 30%)</translation>
    </message>
    <message>
        <source>RGB/背景</source>
        <translation>RGB/background</translation>
    </message>
    <message>
        <source>前景色</source>
        <translation>Fore</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Fade</translation>
    </message>
    <message>
        <source>LOGO (可以為空)</source>
        <translation>Logo (optional)</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>LOGO大小</source>
        <translation>Logo size</translation>
    </message>
    <message>
        <source>使用LOGO</source>
        <translation>Use logo</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>二维码文字</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Ink</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>More</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>一个可以生成二维码的小工具.</source>
        <translation>A small tool that makes QR codes.</translation>
    </message>
    <message>
        <source>使用方法(&amp;U)</source>
        <translation>How to &amp;use</translation>
    </message>
    <message>
        <source>使用帮助</source>
        <translation>How to use</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>窗口置顶(&amp;T)</source>
        <translation>Stay on &amp;top</translation>
    </message>
    <message>
        <source>恢复窗口位置(&amp;R)</source>
        <translation>&amp;Re-centre window</translation>
    </message>
    <message>
        <source>添加UTF-8标识(ECI)(&amp;E)</source>
        <translation>Mark as UTF-8 (&amp;ECI)</translation>
    </message>
    <message>
        <source>点击右边的按钮关闭</source>
        <translation>Press ← for less</translation>
    </message>
    <message>
        <source>浏览文件</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>图片文件（*.jpg）|*.jpg|（*.png）|*.png|（*.ICO）|*.ICO</source>
        <translation>Pictures (*.jpg)|*.jpg|(*.png)|*.png|(*.ICO)|*.ICO</translation>
    </message>
    <message>
        <source>内容不能为空.</source>
        <translation>The text must not be empty.</translation>
    </message>
    <message>
        <source>图片大小须在%1到%2像素之间.</source>
        <translation>The picture size must be between %1 and %2 pixels.</translation>
    </message>
    <message>
        <source>文本含有无法转换为GB18030编码的字符：</source>
        <translation>The text holds a character that cannot be converted to GB18030: </translation>
    </message>
    <message>
        <source>文本无法转换为GB18030编码.</source>
        <translation>The text cannot be converted to GB18030.</translation>
    </message>
    <message>
        <source>正在检查…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>修复</source>
        <translation>Fix</translation>
    </message>
    <message>
        <source>识别检查说明</source>
        <translation>Scannability details</translation>
    </message>
    <message>
        <source>修复：</source>
        <translation>Fix: </translation>
    </message>
    <message>
        <source>文本太长：需要%1字节，%2级最多容纳%3字节，</source>
        <translation>Text too long: needs %1 bytes, level %2 holds at most %3 bytes; </translation>
    </message>
    <message>
        <source>建议容错级别选%1</source>
        <translation>choose level %1</translation>
    </message>
    <message>
        <source>任何容错级别都放不下，请缩短文字</source>
        <translation>no level holds it, shorten the text</translation>
    </message>
    <message>
        <source>&#xd;
仍要保存吗?</source>
        <translation>&#xd;
Save anyway?</translation>
    </message>
    <message>
        <source>请先设置文本.</source>
        <translation>Set the caption text first.</translation>
    </message>
    <message>
        <source>预览文件</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>未选择保存位置.</source>
        <translation>No folder chosen to save to.</translation>
    </message>
    <message>
        <source>图片文件</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>文件写出成功，位置：</source>
        <translation>File written: </translation>
    </message>
    <message>
        <source>文件写出失败.</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>打印…(&amp;P)</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>二维码边长（毫米）：</source>
        <translation>Side of the code (mm):</translation>
    </message>
    <message>
        <source>打印后每个模块只有%1毫米宽，不到0.25毫米，很多扫描器读不出.&#xd;
仍要打印吗?</source>
        <translation>Printed, each module is only %1 mm wide, under 0.25 mm: many scanners cannot read it.&#xd;
Print anyway?</translation>
    </message>
    <message>
        <source>正在生成…</source>
        <translation>Generating…</translation>
    </message>
    <message>
        <source>标准空白边(4模块)(&amp;M)</source>
        <translation>Standard &amp;quiet zone (4 modules)</translation>
    </message>
    <message>
        <source>其他(&amp;F)</source>
        <comment>menu</comment>
        <translation>&amp;More</translation>
    </message>
    <message>
        <source>设置(&amp;S)</source>
        <comment>menu</comment>
        <translation>&amp;Setup</translation>
    </message>
    <message>
        <source>模板(&amp;T)</source>
        <comment>menu</comment>
        <translation>&amp;Templates</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <comment>menu</comment>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>二维码预览</source>
        <translation>QR code preview</translation>
    </message>
    <message>
        <source>生成的二维码图片；右上角的标记表示能否识别</source>
        <translation>The generated QR code; the mark at the top right says whether it scans</translation>
    </message>
    <message>
        <source>加大</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>图片大小增加50像素</source>
        <translation>Makes the picture 50 pixels larger</translation>
    </message>
    <message>
        <source>减小</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>图片大小减少50像素</source>
        <translation>Makes the picture 50 pixels smaller</translation>
    </message>
    <message>
        <source>图片大小</source>
        <translation>Picture size</translation>
    </message>
    <message>
        <source>二维码图片的边长，单位为像素</source>
        <translation>The side of the QR code picture in pixels</translation>
    </message>
    <message>
        <source>展开或收起</source>
        <translation>Expand or collapse</translation>
    </message>
    <message>
        <source>显示或隐藏容错、颜色、LOGO和文字设置</source>
        <translation>Shows or hides the level, colour, logo and caption settings</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>要编入二维码的文字</source>
        <translation>The text to put into the QR code</translation>
    </message>
    <message>
        <source>保存位置</source>
        <translation>Save folder</translation>
    </message>
    <message>
        <source>图片保存到的文件夹</source>
        <translation>The folder pictures are saved to</translation>
    </message>
    <message>
        <source>选择保存图片的文件夹</source>
        <translation>Chooses the folder pictures are saved to</translation>
    </message>
    <message>
        <source>保存图片的文件格式</source>
        <translation>The file format pictures are saved in</translation>
    </message>
    <message>
        <source>保存时自己输入文件名，而不是按时间命名</source>
        <translation>Asks for a file name when saving instead of naming by the time</translation>
    </message>
    <message>
        <source>保存当前的二维码图片</source>
        <translation>Saves the QR code picture</translation>
    </message>
    <message>
        <source>按当前的文字和设置生成二维码</source>
        <translation>Makes the QR code from the text and the settings</translation>
    </message>
    <message>
        <source>二维码的纠错级别；级别越高越耐损坏，容纳的文字越少</source>
        <translation>The error-correction level: a higher level survives more damage and holds less text</translation>
    </message>
    <message>
        <source>二维码深色模块的颜色</source>
        <translation>The colour of the dark modules</translation>
    </message>
    <message>
        <source>二维码背景的颜色</source>
        <translation>The colour of the background</translation>
    </message>
    <message>
        <source>深色模块使用由上到下的渐变色</source>
        <translation>Paints the dark modules in a gradient from top to bottom</translation>
    </message>
    <message>
        <source>LOGO文件</source>
        <translation>Logo file</translation>
    </message>
    <message>
        <source>放在二维码中间的图片文件</source>
        <translation>The picture put in the middle of the code</translation>
    </message>
    <message>
        <source>选择LOGO</source>
        <translation>Choose logo</translation>
    </message>
    <message>
        <source>选择放在二维码中间的图片文件</source>
        <translation>Chooses the picture put in the middle of the code</translation>
    </message>
    <message>
        <source>自己设定LOGO的边长</source>
        <translation>Sets the logo's side yourself</translation>
    </message>
    <message>
        <source>LOGO边长</source>
        <translation>Logo side</translation>
    </message>
    <message>
        <source>LOGO的边长，单位为像素</source>
        <translation>The logo's side in pixels</translation>
    </message>
    <message>
        <source>在二维码中间画出LOGO</source>
        <translation>Draws the logo in the middle of the code</translation>
    </message>
    <message>
        <source>清除预览中的二维码</source>
        <translation>Clears the QR code from the preview</translation>
    </message>
    <message>
        <source>文字内容</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>写在二维码图片上的文字</source>
        <translation>The text written on the picture</translation>
    </message>
    <message>
        <source>文字大小</source>
        <translation>Caption size</translation>
    </message>
    <message>
        <source>文字的字号</source>
        <translation>The caption's font size</translation>
    </message>
    <message>
        <source>文字字体</source>
        <translation>Caption font</translation>
    </message>
    <message>
        <source>文字的字体名称</source>
        <translation>The name of the caption's font</translation>
    </message>
    <message>
        <source>文字使用粗体</source>
        <translation>Writes the caption in bold</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Caption colour</translation>
    </message>
    <message>
        <source>文字的颜色</source>
        <translation>The caption's colour</translation>
    </message>
    <message>
        <source>文字位置</source>
        <translation>Caption position</translation>
    </message>
    <message>
        <source>设置文字在图片上的位置</source>
        <translation>Sets where the caption goes on the picture</translation>
    </message>
    <message>
        <source>识别检查</source>
        <translation>Scan check</translation>
    </message>
    <message>
        <source>能否识别的结论、原因和建议</source>
        <translation>Whether the code scans, why, and what to do</translation>
    </message>
    <message>
        <source>LOGO文件不存在：</source>
        <translation>Logo file not found: </translation>
    </message>
    <message>
        <source>LOGO文件不是图片：</source>
        <translation>The logo file is not a picture: </translation>
    </message>
    <message>
        <source>LOGO图片太大（%1 × %2像素），最大%3 × %3像素.</source>
        <translation>The logo is too large (%1 × %2 pixels); the largest is %3 × %3 pixels.</translation>
    </message>
    <message>
        <source>LOGO图片无法读取：</source>
        <translation>The logo cannot be read: </translation>
    </message>
    <message>
        <source>实时预览(&amp;L)</source>
        <translation>&amp;Live preview</translation>
    </message>
    <message>
        <source>保存分辨率(&amp;D)</source>
        <translation>Resolution of saved &amp;pictures</translation>
    </message>
    <message>
        <source>宽%1像素的图片打印为%2毫米</source>
        <translation>A picture %1 pixels wide prints %2 mm wide</translation>
    </message>
    <message>
        <source>图片与当前的文字或设置不符，请重新生成.</source>
        <translation>The picture no longer matches the text or the settings: generate again.</translation>
    </message>
    <message>
        <source>全部图片|*.jpg *.jpeg *.png *.bmp *.ico *.gif *.webp *.svg|图片文件（*.jpg）|*.jpg|（*.png）|*.png|（*.ICO）|*.ICO</source>
        <translation>All pictures|*.jpg *.jpeg *.png *.bmp *.ico *.gif *.webp *.svg|Pictures (*.jpg)|*.jpg|(*.png)|*.png|(*.ICO)|*.ICO</translation>
    </message>
    <message>
        <source>%1 已存在。&#xd;
要替换它吗?</source>
        <translation>%1 already exists.&#xd;
Do you want to replace it?</translation>
    </message>
    <message>
        <source>异常来源：[%1]&#xd;
方法名称：%2()&#xd;
异常信息：%3</source>
        <translation>Source: [%1]&#xd;
Method: %2()&#xd;
Message: %3</translation>
    </message>
    <message>
        <source>数据无法填充</source>
        <translation>The data does not fit in the symbol</translation>
    </message>
    <message>
        <source>要添加信息过多</source>
        <translation>Too much data to add</translation>
    </message>
    <message>
        <source>版本号不在0到40之间。当前版本号：</source>
        <translation>The version number is not between 0 and 40. Version number: </translation>
    </message>
    <message>
        <source>维长度不为4的位数加1。当前维数：</source>
        <translation>The side is not 17 plus a multiple of 4. Side: </translation>
    </message>
    <message>
        <source>索引异常。当前索引：</source>
        <translation>Index out of range. Index: </translation>
    </message>
    <message>
        <source>值异常，当前值为：</source>
        <translation>Invalid value. Value: </translation>
    </message>
    <message>
        <source>模块未初始化</source>
        <translation>The module is not initialised</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>容错级别无效：</source>
        <translation>Invalid error-correction level: </translation>
    </message>
    <message>
        <source>无效值</source>
        <translation>Invalid value</translation>
    </message>
    <message>
        <source>索引超限</source>
        <translation>Index out of range</translation>
    </message>
    <message>
        <source>位数据只能是0或1</source>
        <translation>A bit can only be 0 or 1</translation>
    </message>
    <message>
        <source>两个位向量长度不同，不能做异或运算。</source>
        <translation>The two bit vectors differ in length and cannot be combined.</translation>
    </message>
    <message>
        <source>文本不是有效的GB18030编码，无法转换为UTF-8</source>
        <translation>The text is not valid GB18030 and cannot be converted to UTF-8</translation>
    </message>
    <message>
        <source>掩图无效。</source>
        <translation>Invalid mask pattern.</translation>
    </message>
    <message>
        <source>确定要退出程序吗?</source>
        <translation>Quit the program?</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>复制图片(&amp;C)</source>
        <translation>&amp;Copy picture</translation>
    </message>
    <message>
        <source>请先生成二维码.</source>
        <translation>Generate a code first.</translation>
    </message>
    <message>
        <source>一次只能拖入一个文件.</source>
        <translation>Drop one file at a time.</translation>
    </message>
    <message>
        <source>只能拖入文件.</source>
        <translation>Only files can be dropped.</translation>
    </message>
    <message>
        <source>无法使用此文件：只能拖入图片，或64KB以内的UTF-8文本文件.</source>
        <translation>Cannot use this file: drop a picture, or a UTF-8 text file of at most 64 KB.</translation>
    </message>
    <message>
        <source>无法读取此文件.</source>
        <translation>Cannot read this file.</translation>
    </message>
    <message>
        <source>样式…</source>
        <translation>Style…</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>模块</source>
        <translation>Modules</translation>
    </message>
    <message>
        <source> 模块</source>
        <translation> modules</translation>
    </message>
    <message>
        <source>方块</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>圆点</source>
        <translation>Dot</translation>
    </message>
    <message>
        <source>圆角方块</source>
        <translation>Rounded square</translation>
    </message>
    <message>
        <source>相连</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>横条</source>
        <translation>Horizontal bars</translation>
    </message>
    <message>
        <source>竖条</source>
        <translation>Vertical bars</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>定位图形</source>
        <translation>Finder patterns</translation>
    </message>
    <message>
        <source>方形</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>圆角</source>
        <translation>Rounded</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>校正图形同定位图形</source>
        <translation>Alignment like finders</translation>
    </message>
    <message>
        <source>外框颜色</source>
        <translation>Ring colour</translation>
    </message>
    <message>
        <source>中心颜色</source>
        <translation>Centre colour</translation>
    </message>
    <message>
        <source>外框</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>中心</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>填充与背景</source>
        <translation>Fill and background</translation>
    </message>
    <message>
        <source>单色</source>
        <translation>One colour</translation>
    </message>
    <message>
        <source>竖直渐变</source>
        <translation>Vertical gradient</translation>
    </message>
    <message>
        <source>线性渐变</source>
        <translation>Linear gradient</translation>
    </message>
    <message>
        <source>径向渐变</source>
        <translation>Radial gradient</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>颜色数</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>透明背景，放在</source>
        <translation>Transparent, on</translation>
    </message>
    <message>
        <source>LOGO周围</source>
        <translation>Around the logo</translation>
    </message>
    <message>
        <source>清空LOGO下的模块</source>
        <translation>Clear under logo</translation>
    </message>
    <message>
        <source>留边</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>底板</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>下方</source>
        <translation>Below</translation>
    </message>
    <message>
        <source>上方</source>
        <translation>Above</translation>
    </message>
    <message>
        <source>模块形状</source>
        <translation>Module shape</translation>
    </message>
    <message>
        <source>深色模块的形状</source>
        <translation>The shape of the dark modules</translation>
    </message>
    <message>
        <source>模块大小</source>
        <translation>Module size</translation>
    </message>
    <message>
        <source>模块占格子的百分比，圆点、圆角方块和条形适用</source>
        <translation>The module's share of its cell in percent, for dots, rounded squares and bars</translation>
    </message>
    <message>
        <source>定位框形状</source>
        <translation>Finder ring shape</translation>
    </message>
    <message>
        <source>三个角上定位图形外框的形状</source>
        <translation>The shape of the finder patterns' rings in three corners</translation>
    </message>
    <message>
        <source>定位中心形状</source>
        <translation>Finder centre shape</translation>
    </message>
    <message>
        <source>定位图形中心的形状</source>
        <translation>The shape of the finder patterns' centres</translation>
    </message>
    <message>
        <source>校正图形画成小的定位图形，否则按模块画</source>
        <translation>Alignment patterns drawn as small finders, otherwise module by module</translation>
    </message>
    <message>
        <source>定位框单独着色</source>
        <translation>Own ring colour</translation>
    </message>
    <message>
        <source>定位图形外框使用自己的颜色</source>
        <translation>The finder rings have a colour of their own</translation>
    </message>
    <message>
        <source>定位框颜色</source>
        <translation>Finder ring colour</translation>
    </message>
    <message>
        <source>定位图形外框的颜色</source>
        <translation>The colour of the finder rings</translation>
    </message>
    <message>
        <source>定位中心单独着色</source>
        <translation>Own centre colour</translation>
    </message>
    <message>
        <source>定位图形中心使用自己的颜色</source>
        <translation>The finder centres have a colour of their own</translation>
    </message>
    <message>
        <source>定位中心颜色</source>
        <translation>Finder centre colour</translation>
    </message>
    <message>
        <source>定位图形中心的颜色</source>
        <translation>The colour of the finder centres</translation>
    </message>
    <message>
        <source>深色模块的填充：单色、竖直渐变、线性渐变或径向渐变</source>
        <translation>How the dark modules are filled: one colour, a vertical, linear or radial gradient</translation>
    </message>
    <message>
        <source>渐变角度</source>
        <translation>Gradient angle</translation>
    </message>
    <message>
        <source>线性渐变的方向，0度从左到右，90度从上到下</source>
        <translation>The linear gradient's direction: 0 degrees left to right, 90 top to bottom</translation>
    </message>
    <message>
        <source>渐变颜色数</source>
        <translation>Gradient colours</translation>
    </message>
    <message>
        <source>渐变使用的颜色个数</source>
        <translation>How many colours the gradient runs through</translation>
    </message>
    <message>
        <source>渐变色</source>
        <translation>Gradient colour</translation>
    </message>
    <message>
        <source>渐变的一种颜色，按顺序排列</source>
        <translation>One of the gradient's colours, in order</translation>
    </message>
    <message>
        <source>透明背景</source>
        <translation>Transparent background</translation>
    </message>
    <message>
        <source>背景透明；检查时把图片放在右边的颜色上</source>
        <translation>No background; the check reads the picture placed on the colour beside it</translation>
    </message>
    <message>
        <source>放在的颜色</source>
        <translation>Placed on</translation>
    </message>
    <message>
        <source>透明图片将放在的颜色</source>
        <translation>The colour the transparent picture will be placed on</translation>
    </message>
    <message>
        <source>清空LOGO及其留边下的模块</source>
        <translation>Clears the modules under the logo and its margin</translation>
    </message>
    <message>
        <source>LOGO周围再清空的模块数</source>
        <translation>Modules cleared around the logo</translation>
    </message>
    <message>
        <source>LOGO底板</source>
        <translation>Logo plate</translation>
    </message>
    <message>
        <source>LOGO后面的背景色底板</source>
        <translation>A plate in the background colour behind the logo</translation>
    </message>
    <message>
        <source>二维码周围的边框</source>
        <translation>A frame around the code</translation>
    </message>
    <message>
        <source>边框文字</source>
        <translation>Frame caption</translation>
    </message>
    <message>
        <source>边框上的一行文字</source>
        <translation>One line of text on the frame</translation>
    </message>
    <message>
        <source>边框文字位置</source>
        <translation>Frame caption side</translation>
    </message>
    <message>
        <source>文字在二维码下方或上方</source>
        <translation>The caption below or above the code</translation>
    </message>
    <message>
        <source>打开样式面板：模块和定位图形的形状、颜色、填充、透明背景、LOGO挖空和边框</source>
        <translation>Opens the style panel: module and finder shapes, colours, fill, transparent background, logo knock-out and frame</translation>
    </message>
    <message>
        <source>JPG和BMP不能保存透明背景，已用背景色填充.</source>
        <translation>JPG and BMP cannot hold a transparent background; it is filled with the background colour.</translation>
        <source>符号选项…(&amp;Y)</source>
        <translation>S&amp;ymbol options…</translation>
    </message>
    <message>
        <source>符号选项</source>
        <translation>Symbol options</translation>
    </message>
    <message>
        <source>最小符号（混合模式）</source>
        <translation>Smallest symbol (mixed modes)</translation>
    </message>
    <message>
        <source>汉字模式</source>
        <translation>Kanji mode</translation>
    </message>
    <message>
        <source>日文汉字和许多中文字符以汉字模式（每字13位）编码，符号更小；但有些手机扫码（如微信）会把汉字模式的中文显示成乱码.</source>
        <translation>Kanji and many Chinese characters are encoded in Kanji mode (13 bits each), giving a smaller symbol; but some phone readers (WeChat's) show a Chinese text in Kanji mode garbled.</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>QR码</source>
        <translation>QR code</translation>
    </message>
    <message>
        <source>微型QR码</source>
        <translation>Micro QR</translation>
    </message>
    <message>
        <source>微型QR码（M1至M4）适合很短的文字；zbar和许多手机相机读不出微型QR码.</source>
        <translation>Micro QR (M1 to M4) suits very short texts; zbar and many phone cameras do not read Micro QR.</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>掩模</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>提升容错级别（版本不变）</source>
        <translation>Raise the level (same version)</translation>
    </message>
    <message>
        <source>分割</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>不分割</source>
        <translation>One symbol</translation>
    </message>
    <message>
        <source>%1个符号</source>
        <translation>%1 symbols</translation>
    </message>
    <message>
        <source>全部印在一页</source>
        <translation>All on one page</translation>
    </message>
    <message>
        <source>每页印一个</source>
        <translation>One per page</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>最小符号</source>
        <translation>Smallest symbol</translation>
    </message>
    <message>
        <source>把文字分成数字、字母和字节等几段，用尽可能小的符号</source>
        <translation>Splits the text into numeric, alphanumeric and byte segments for the smallest symbol</translation>
    </message>
    <message>
        <source>允许汉字模式；有些手机扫码（如微信）会把汉字模式的中文显示成乱码</source>
        <translation>Allows Kanji mode; some phone readers (WeChat's) show a Chinese text in Kanji mode garbled</translation>
    </message>
    <message>
        <source>符号类型</source>
        <translation>Symbol type</translation>
    </message>
    <message>
        <source>QR码或微型QR码；zbar和许多手机相机读不出微型QR码</source>
        <translation>QR code or Micro QR; zbar and many phone cameras do not read Micro QR</translation>
    </message>
    <message>
        <source>符号的版本（1至40），自动为能容纳文字的最小版本</source>
        <translation>The symbol's version (1 to 40); Auto is the smallest that holds the text</translation>
    </message>
    <message>
        <source>数据掩模（0至7），自动为评分最好的掩模</source>
        <translation>The data mask (0 to 7); Auto is the one with the best score</translation>
    </message>
    <message>
        <source>在版本不变的情况下使用最高的容错级别</source>
        <translation>Uses the highest error correction level that keeps the version</translation>
    </message>
    <message>
        <source>把文字分到2至16个结构链接符号中，自动为需要的最少个数</source>
        <translation>Splits the text over 2 to 16 Structured Append symbols; Auto uses as few as it needs</translation>
    </message>
    <message>
        <source>序列打印</source>
        <translation>Sequence printing</translation>
    </message>
    <message>
        <source>打印时把各个符号印在同一页上，或每页印一个</source>
        <translation>Prints the symbols of a sequence on one page, or one per page</translation>
    </message>
    <message>
        <source>文本太长：需要%1字节，版本%2的%3级最多容纳%4字节，请选更大的版本或自动</source>
        <translation>Text too long: it needs %1 bytes, version %2 at level %3 holds at most %4 bytes; choose a larger version or Auto</translation>
    </message>
    <message>
        <source>微型QR码没有%1级，</source>
        <translation>Micro QR has no level %1; </translation>
    </message>
    <message>
        <source>文本太长：需要%1位，M4-%2最多容纳%3位，</source>
        <translation>Text too long: it needs %1 bits, M4-%2 holds at most %3 bits; </translation>
    </message>
    <message>
        <source>任何微型QR码都放不下，请选QR码</source>
        <translation>no Micro QR symbol holds it, choose QR code</translation>
    </message>
    <message>
        <source>预设样式</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>保存…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>重命名…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>导入…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>把现在的样式和颜色保存为自己的预设</source>
        <translation>Saves the current style and colours as a preset of your own</translation>
    </message>
    <message>
        <source>给所选的自己的预设换个名称</source>
        <translation>Renames the chosen preset of your own</translation>
    </message>
    <message>
        <source>删除所选的自己的预设</source>
        <translation>Deletes the chosen preset of your own</translation>
    </message>
    <message>
        <source>把现在的样式写成JSON文件</source>
        <translation>Writes the current style to a JSON file</translation>
    </message>
    <message>
        <source>从JSON文件读入一个预设</source>
        <translation>Reads a preset from a JSON file</translation>
    </message>
    <message>
        <source>选择一个预设，设置样式和颜色</source>
        <translation>Choose a preset to set the style and the colours</translation>
    </message>
    <message>
        <source>样式名称：</source>
        <translation>Style name:</translation>
    </message>
    <message>
        <source>“%1”是内置样式的名称，请换一个名称.</source>
        <translation>“%1” is the name of a built-in style. Please choose another name.</translation>
    </message>
    <message>
        <source>保存样式</source>
        <translation>Save Style</translation>
    </message>
    <message>
        <source>样式“%1”已存在。&#xd;
要替换它吗?</source>
        <translation>The style “%1” already exists.&#xd;
Do you want to replace it?</translation>
    </message>
    <message>
        <source>重命名样式</source>
        <translation>Rename Style</translation>
    </message>
    <message>
        <source>样式“%1”已存在，请换一个名称.</source>
        <translation>The style “%1” already exists. Please choose another name.</translation>
    </message>
    <message>
        <source>确定要删除样式“%1”吗?</source>
        <translation>Are you sure you want to delete the style “%1”?</translation>
    </message>
    <message>
        <source>导出样式</source>
        <translation>Export Style</translation>
    </message>
    <message>
        <source>样式文件（*.json）|*.json</source>
        <translation>Style files (*.json)|*.json</translation>
    </message>
    <message>
        <source>导入样式</source>
        <translation>Import Style</translation>
    </message>
    <message>
        <source>无法读取样式文件 %1：&#xd;
%2</source>
        <translation>Cannot read the style file %1:&#xd;
%2</translation>
    </message>
    <message>
        <source>%1 不是可用的样式文件：&#xd;
%2</source>
        <translation>%1 is not a usable style file:&#xd;
%2</translation>
    </message>
</context>
<context>
    <name>Remedy</name>
    <message>
        <source>勾选“添加UTF-8标识(ECI)”</source>
        <translation>turn on Mark as UTF-8 (ECI)</translation>
    </message>
    <message>
        <source>交换前景色和背景色</source>
        <translation>swap the two colours</translation>
    </message>
    <message>
        <source>关掉渐变</source>
        <translation>no gradient</translation>
    </message>
    <message>
        <source>清空LOGO下的模块</source>
        <translation>clear the modules under the logo</translation>
    </message>
    <message>
        <source>模块形状选方块</source>
        <translation>square modules</translation>
    </message>
    <message>
        <source>模块大小改为%1%</source>
        <translation>module size %1 %</translation>
    </message>
    <message>
        <source>定位图形选方形</source>
        <translation>square finder patterns</translation>
    </message>
    <message>
        <source>定位框颜色加深为%1</source>
        <translation>finder ring colour %1</translation>
    </message>
    <message>
        <source>定位心颜色加深为%1</source>
        <translation>finder centre colour %1</translation>
    </message>
    <message>
        <source>渐变填充的浅色加深</source>
        <translation>darker fill colours</translation>
    </message>
    <message>
        <source>勾选“最小符号（混合模式）”</source>
        <translation>turn on Smallest symbol (mixed modes)</translation>
    </message>
    <message>
        <source>（同样的文字用更小的符号：版本%1 → %2）</source>
        <translation> (the same text in a smaller symbol: version %1 → %2)</translation>
    </message>
    <message>
        <source>把文字移到二维码下方</source>
        <translation>the caption below the code</translation>
    </message>
    <message>
        <source>容错级别选%1</source>
        <translation>level %1</translation>
    </message>
    <message>
        <source>图片尺寸改为%1</source>
        <translation>size %1</translation>
    </message>
    <message>
        <source>图片尺寸最大改为%1</source>
        <translation>size up to %1</translation>
    </message>
    <message>
        <source>去掉LOGO</source>
        <translation>no logo</translation>
    </message>
    <message>
        <source>LOGO大小改为%1</source>
        <translation>logo size %1</translation>
    </message>
    <message>
        <source>建议%1</source>
        <translation>try: %1</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1；%2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1；试过%2，都不能稳妥识别</source>
        <translation>%1; tried %2: none reads well</translation>
    </message>
</context>
<context>
    <name>Templates</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>模板</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>Wi-Fi网络</source>
        <translation>Wi-Fi network</translation>
    </message>
    <message>
        <source>Wi-Fi网络(&amp;W)</source>
        <translation>&amp;Wi-Fi network</translation>
    </message>
    <message>
        <source>网络名称</source>
        <translation>Network name</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>加密</source>
        <translation>Security</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>隐藏网络</source>
        <translation>Hidden network</translation>
    </message>
    <message>
        <source>联系人</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>联系人(&amp;C)</source>
        <translation>&amp;Contact</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>电话</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>电话(&amp;P)</source>
        <translation>&amp;Phone</translation>
    </message>
    <message>
        <source>电子邮箱</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>网址</source>
        <translation>Web link</translation>
    </message>
    <message>
        <source>网址(&amp;U)</source>
        <translation>Web lin&amp;k</translation>
    </message>
    <message>
        <source>电子邮件</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>电子邮件(&amp;E)</source>
        <translation>&amp;E-mail</translation>
    </message>
    <message>
        <source>收件人</source>
        <translation>To</translation>
    </message>
    <message>
        <source>主题</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>正文</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>号码</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>短信</source>
        <translation>Text message</translation>
    </message>
    <message>
        <source>短信(&amp;S)</source>
        <translation>&amp;Text message</translation>
    </message>
    <message>
        <source>地点</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>地点(&amp;L)</source>
        <translation>P&amp;lace</translation>
    </message>
    <message>
        <source>纬度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>经度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>请填写网络名称.</source>
        <translation>Enter the network name.</translation>
    </message>
    <message>
        <source>请填写密码.</source>
        <translation>Enter the password.</translation>
    </message>
    <message>
        <source>请填写姓名.</source>
        <translation>Enter the name.</translation>
    </message>
    <message>
        <source>请填写收件人地址.</source>
        <translation>Enter the address to send to.</translation>
    </message>
    <message>
        <source>电话号码只能含数字、开头的+、-、.、括号和空格.</source>
        <translation>A phone number may hold only digits, a leading +, -, ., brackets and spaces.</translation>
    </message>
    <message>
        <source>纬度须是-90到90之间的数.</source>
        <translation>The latitude must be a number from -90 to 90.</translation>
    </message>
    <message>
        <source>经度须是-180到180之间的数.</source>
        <translation>The longitude must be a number from -180 to 180.</translation>
    </message>
    <message>
        <source>请填写网址.</source>
        <translation>Enter the web link.</translation>
    </message>
</context>
</TS>
