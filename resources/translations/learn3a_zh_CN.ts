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
