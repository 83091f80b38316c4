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
</context>
</TS>
