<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AudioDevice</name>
    <message>
        <source>No audio device is available (%1)</source>
        <translation>没有可用的声音设备（%1）</translation>
    </message>
</context>
<context>
    <name>CheckAdvice</name>
    <message>
        <source>mirrored left to right</source>
        <translation>左右颠倒</translation>
    </message>
    <message>
        <source>upside down and mirrored</source>
        <translation>上下颠倒</translation>
    </message>
    <message>
        <source>upside down</source>
        <translation>倒过来（转了半圈）</translation>
    </message>
    <message>
        <source>lying on its side, turned a quarter turn to the left</source>
        <translation>侧躺着，向左转了四分之一圈</translation>
    </message>
    <message>
        <source>lying on its side, turned a quarter turn to the right</source>
        <translation>侧躺着，向右转了四分之一圈</translation>
    </message>
    <message>
        <source>lying on its side and mirrored</source>
        <translation>侧躺着，而且是镜像的</translation>
    </message>
    <message>
        <source>The file ends early, as a download or copy that stopped: the page shows blurred or grey in parts. Copy or download it again.</source>
        <translation>文件提前结束了（下载或复制没有完成）：页面有些部分会模糊或是灰色。请重新复制或下载。</translation>
    </message>
    <message>
        <source>The file ends early, as a download or copy that stopped: only the top %1% of the page shows, the rest is plain grey. Copy or download it again.</source>
        <translation>文件提前结束了（下载或复制没有完成）：只显示页面上面的 %1%，其余部分是一片灰色。请重新复制或下载。</translation>
    </message>
    <message>
        <source>The photo is stored turned (its camera noted which way is up): the screen shows it %1. Turn it for good with: exiftran -ai %2</source>
        <translation>照片是转着存的（相机只记下了哪边朝上）：屏幕上会显示成%1。用这条命令把它转正：exiftran -ai %2</translation>
    </message>
    <message>
        <source>The page is much larger than the area the screen shows: only its top-left %1 x %2 pixels show, %3% of it. Scale it to %4 x %5 pixels (the size of its template).</source>
        <translation>页面比屏幕显示的区域大得多：只显示左上角的 %1 x %2 像素，是整页的 %3%。请把它缩放到 %4 x %5 像素（它的模板的大小）。</translation>
    </message>
    <message>
        <source>not sRGB</source>
        <translation>不是 sRGB</translation>
    </message>
    <message>
        <source>It has a colour profile (%1): the screen shows its colours as if it were sRGB, so they look wrong. Convert it to sRGB in an image editor (in GIMP: Image, Mode, Convert to Color Profile) and save it again.</source>
        <translation>它带有颜色配置文件（%1）：屏幕把它的颜色当作 sRGB 显示，颜色会不对。请在图像编辑软件里把它转换成 sRGB（GIMP：图像、模式、转换到颜色配置文件）再保存。</translation>
    </message>
    <message>
        <source>The JPEG picture in it is damaged. Copy it again, or open it in an image editor and save it again.</source>
        <translation>里面的 JPEG 图片损坏了。请重新复制，或者在图像编辑软件里打开后重新保存。</translation>
    </message>
    <message>
        <source>It is not a JPEG picture but: %1 (%2). Open it in an image editor and save it as JPEG, or convert it with: convert %3 jpg:%3</source>
        <translation>它不是 JPEG 图片，而是：%1（%2）。请在图像编辑软件里打开，另存为 JPEG，或者用这条命令转换：convert %3 jpg:%3</translation>
    </message>
    <message>
        <source>Nothing can be heard in it. Record it again, with the microphone switched on and near.</source>
        <translation>里面听不到任何声音。请打开麦克风，靠近一些，重新录音。</translation>
    </message>
    <message>
        <source>The file ends early, as a download or copy that stopped: its last words are missing. Copy or record it again.</source>
        <translation>文件提前结束了（下载或复制没有完成）：最后的话缺了。请重新复制或录音。</translation>
    </message>
    <message>
        <source>The file ends early, as a download or copy that stopped: only the first %1% of the recording plays. Copy or record it again.</source>
        <translation>文件提前结束了（下载或复制没有完成）：只能播放录音前面的 %1%。请重新复制或录音。</translation>
    </message>
    <message>
        <source>It is much longer than the other recordings (%1 s, where most last about %2 s), and a pupil hears all of it: is it the right recording?</source>
        <translation>它比其他录音长得多（%1 秒，大多数只有 %2 秒左右），学生会听完整段：是不是放错了录音？</translation>
    </message>
</context>
<context>
    <name>ClipDecoder</name>
    <message>
        <source>The MP3 decoder cannot start: %1</source>
        <translation>MP3 解码器无法启动：%1</translation>
    </message>
    <message>
        <source>The clip file %1 is not a playable MP3 file</source>
        <translation>声音文件 %1 不是可以播放的 MP3 文件</translation>
    </message>
    <message>
        <source>The clip file %1 is neither an MP3 nor a WAV recording</source>
        <translation>声音文件 %1 既不是 MP3 也不是 WAV 录音</translation>
    </message>
    <message>
        <source>The sound cannot be converted to the device&apos;s rate (%1)</source>
        <translation>声音无法转换为声音设备的采样率（%1）</translation>
    </message>
    <message>
        <source>The clip file %1 is not a playable WAV recording</source>
        <translation>声音文件 %1 不是可以播放的 WAV 录音</translation>
    </message>
    <message>
        <source>The clip file %1 cannot be found</source>
        <translation>找不到声音文件 %1</translation>
    </message>
    <message>
        <source>The clip file %1 cannot be read: %2</source>
        <translation>无法读取声音文件 %1：%2</translation>
    </message>
    <message>
        <source>The clip file %1 does not answer: the disk or network share it is on has stopped responding</source>
        <translation>声音文件 %1 没有响应：它所在的磁盘或网络共享已停止响应</translation>
    </message>
    <message>
        <source>The clip decoders cannot be loaded (%1)</source>
        <translation>无法加载声音解码程序（%1）</translation>
    </message>
</context>
<context>
    <name>ContentCheck</name>
    <message>
        <source>Usage: learn3a-check FOLDER</source>
        <translation>用法：learn3a-check 文件夹</translation>
    </message>
    <message>
        <source>Checks that the pages and recordings in FOLDER show and play in learn3a.</source>
        <translation>检查文件夹中的课本页面和录音能否在 learn3a 中显示和播放。</translation>
    </message>
    <message>
        <source>learn3a-check: %1 is not a folder that can be opened</source>
        <translation>learn3a-check：%1 不是可以打开的文件夹</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1: page, %2 x %3 pixels</source>
        <translation>%1：页面，%2 x %3 像素</translation>
    </message>
    <message>
        <source>, smaller than the area the screen shows (%1 x %2)</source>
        <translation>，小于屏幕显示的区域（%1 x %2）</translation>
    </message>
    <message>
        <source>%1: recording, %2 s</source>
        <translation>%1：录音，%2 秒</translation>
    </message>
    <message>
        <source>, silent</source>
        <translation>，没有声音</translation>
    </message>
    <message>
        <source>All %1 files show or play.</source>
        <translation>全部 %1 个文件都能显示或播放。</translation>
    </message>
    <message>
        <source>%1 of %2 files do not show or play.</source>
        <translation>%2 个文件中有 %1 个不能显示或播放。</translation>
    </message>
    <message>
        <source>%1: does not answer: the disk or network share it is on has stopped responding</source>
        <translation>%1：没有响应：它所在的磁盘或网络共享已停止响应</translation>
    </message>
    <message>
        <source>learn3a-check: %1 does not answer: the disk or network share it is on has stopped responding</source>
        <translation>learn3a-check：%1 没有响应：它所在的磁盘或网络共享已停止响应</translation>
    </message>
</context>
<context>
    <name>ContentFile</name>
    <message>
        <source>The disk or network share it is on does not answer</source>
        <translation>它所在的磁盘或网络共享没有响应</translation>
    </message>
</context>
<context>
    <name>FollowReading</name>
    <message>
        <source>Nothing was heard from the microphone. Check that it is connected, switched on and not muted, and try again.</source>
        <translation>麦克风没有录到声音。请检查麦克风是否已连接、已打开、没有静音，然后再试一次。</translation>
    </message>
    <message>
        <source>The microphone stopped working while listening. Check that it is connected and switched on, and try again.</source>
        <translation>麦克风在录音时停止了工作。请检查麦克风是否已连接、已打开，然后再试一次。</translation>
    </message>
</context>
<context>
    <name>PracticeTools</name>
    <message>
        <source>Repeat this three times (F6)</source>
        <translation>复读三遍（F6）</translation>
    </message>
    <message>
        <source>Read the page through from here</source>
        <translation>从这里连读</translation>
    </message>
    <message>
        <source>Read the page through (F5)</source>
        <translation>连读整页（F5）</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Slower, same voice (F7)</source>
        <translation>慢速，声音不变（F7）</translation>
    </message>
    <message>
        <source>Say it after me, and compare (F8)</source>
        <translation>跟读，比一比（F8）</translation>
    </message>
    <message>
        <source>Keys:
F5: read the page through (Shift+F5: from the last one played)
PageDown, PageUp: the next, the previous word or passage
F6: the last one three times
F7: slower (again: slower still)
F8: say it after the recording, into the microphone, and compare
Esc: stop
A right click on a word or passage, or the Menu key, shows the same.</source>
        <translation>按键：
F5：连读整页（Shift+F5：从刚才的那个读起）
PageDown、PageUp：下一个、上一个单词（课文）
F6：把刚才的复读三遍
F7：放慢速度（再按更慢）
F8：跟读，对着麦克风跟着说，再比一比
Esc：停止
在单词或课文上点右键，或按菜单键，也有这些。</translation>
    </message>
</context>
<context>
    <name>ReadOnlyFile</name>
    <message>
        <source>It is a named pipe, not a file</source>
        <translation>它是一个命名管道，不是文件</translation>
    </message>
    <message>
        <source>It is a symbolic link, not a file</source>
        <translation>它是一个符号链接，不是文件</translation>
    </message>
    <message>
        <source>It is a socket, not a file</source>
        <translation>它是一个套接字，不是文件</translation>
    </message>
    <message>
        <source>It is a device, not a file</source>
        <translation>它是一个设备，不是文件</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>未知错误</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Word %1</source>
        <translation>单词 %1</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Passage %1</source>
        <translation>课文 %1</translation>
    </message>
</context>
<context>
    <name>TMediaPlayer</name>
    <message>
        <source>No audio device is available</source>
        <translation>没有可用的声音设备</translation>
    </message>
</context>
<context>
    <name>TPicture</name>
    <message>
        <source>Metafiles cannot be shown on this system</source>
        <translation>本系统无法显示图元文件</translation>
    </message>
</context>
<context>
    <name>TShockwaveFlash</name>
    <message>
        <source>Class not registered</source>
        <translation>没有注册类</translation>
    </message>
    <message>
        <source>The movie %1 cannot be opened</source>
        <translation>无法打开游戏文件 %1</translation>
    </message>
    <message>
        <source>The file %1 is not a Flash movie</source>
        <translation>文件 %1 不是 Flash 游戏</translation>
    </message>
    <message>
        <source>The movie %1 is damaged or incomplete</source>
        <translation>游戏文件 %1 已损坏或不完整</translation>
    </message>
    <message>
        <source>The movie %1 does not answer: the disk or network share it is on has stopped responding</source>
        <translation>动画 %1 没有响应：它所在的磁盘或网络共享已停止响应</translation>
    </message>
    <message>
        <source>Loading the game…</source>
        <translation>正在加载游戏…</translation>
    </message>
</context>
<context>
    <name>VoiceComparison</name>
    <message>
        <source>Say it after</source>
        <translation>跟读</translation>
    </message>
    <message>
        <source>The recording:</source>
        <translation>原声：</translation>
    </message>
    <message>
        <source>The recording&apos;s voice</source>
        <translation>原声</translation>
    </message>
    <message>
        <source>You:</source>
        <translation>你的声音：</translation>
    </message>
    <message>
        <source>Your voice</source>
        <translation>你的声音</translation>
    </message>
    <message>
        <source>Listen...</source>
        <translation>请听……</translation>
    </message>
    <message>
        <source>● Now say it: the microphone is listening</source>
        <translation>● 请跟着说：麦克风正在听</translation>
    </message>
    <message>
        <source>Listen to both: the recording, then you</source>
        <translation>听一听：先是原声，再是你的声音</translation>
    </message>
    <message>
        <source>F8 to try again, Esc to close</source>
        <translation>按 F8 再试一次，按 Esc 关闭</translation>
    </message>
</context>
<context>
    <name>VoiceRecorder</name>
    <message>
        <source>No microphone can be used (%1). Connect one, or allow this program to use it, and try again.</source>
        <translation>没有可用的麦克风（%1）。请连接麦克风，或允许本程序使用麦克风，然后再试一次。</translation>
    </message>
</context>
<context>
    <name>WebGamePlayer</name>
    <message>
        <source>The movie could not be played</source>
        <translation>游戏无法播放</translation>
    </message>
    <message>
        <source>The game stopped unexpectedly; press its button to start it again</source>
        <translation>游戏意外停止了；请再按一次游戏按钮</translation>
    </message>
    <message>
        <source>The game used too much memory and was stopped; press its button to start it again</source>
        <translation>游戏占用的内存太多，已被停止；请再按一次游戏按钮</translation>
    </message>
    <message>
        <source>The game stopped because of an error in the game player; press its button to start it again</source>
        <translation>游戏播放器出错，游戏停止了；请再按一次游戏按钮</translation>
    </message>
    <message>
        <source>Save the game&apos;s file</source>
        <translation>保存游戏的文件</translation>
    </message>
    <message>
        <source>The game&apos;s file could not be saved as %1</source>
        <translation>游戏的文件无法保存为 %1</translation>
    </message>
    <message>
        <source>Open a file for the game</source>
        <translation>为游戏打开文件</translation>
    </message>
</context>
</TS>
