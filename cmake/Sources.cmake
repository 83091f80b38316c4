# The sources of the libraries that are also built on their own, relative
# to the source root: the main build and the fuzz build (clang, libFuzzer)
# both take them from here.

# Failures, content file names, pictures (bitmap, JPEG), layout reading and
# the check of a Flash movie.
set(LEARN3A_BASE_SOURCES
    ui/ContentFile.cpp
    ui/Exceptions.cpp
    ui/FlashControlData.cpp
    ui/Graphics.cpp
    ui/JPEG.cpp
    ui/Layout.cpp
    ui/MovieCheck.cpp
    ui/Types.cpp)

# Reading clip files: the file, what it holds, its decoders, the resampler.
set(LEARN3A_CLIP_DECODER_SOURCES
    media/ClipDecoder.cpp
    media/ClipFile.cpp
    media/ClipFormat.cpp
    media/Mp3Source.cpp
    media/Resampler.cpp
    media/WavSource.cpp)
