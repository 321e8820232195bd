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
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>一个可以生成二维码的小工具.</source>
        <translation>A small tool that makes QR codes.</translation>
    </message>
    <message>
        <source>使用方法</source>
        <translation>How to use</translation>
    </message>
    <message>
        <source>使用帮助</source>
        <translation>How to use</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>窗口置顶</source>
        <translation>Stay on top</translation>
    </message>
    <message>
        <source>恢复窗口位置</source>
        <translation>Re-centre window</translation>
    </message>
    <message>
        <source>添加UTF-8标识(ECI)</source>
        <translation>Mark as UTF-8 (ECI)</translation>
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
        <source>图片大小不能超过%1像素.</source>
        <translation>The picture size must not exceed %1 pixels.</translation>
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
        <source>确定要退出程序吗?</source>
        <translation>Quit the program?</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy picture</translation>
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
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>电话</source>
        <translation>Phone</translation>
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
        <source>电子邮件</source>
        <translation>E-mail</translation>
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
        <source>地点</source>
        <translation>Place</translation>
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
