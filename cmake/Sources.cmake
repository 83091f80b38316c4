# The sources of the libraries that are also built on their own, relative
# to the source root: the main build and the fuzz build (clang, libFuzzer)
# both take them from here.

# Failures, content file names, pictures (bitmap, JPEG) and layout reading.
set(LEARN3A_BASE_SOURCES
    base/ContentFile.cpp
    base/Exceptions.cpp
    base/Graphics.cpp
    base/JPEG.cpp
    base/Layout.cpp
    base/ReadOnlyFile.cpp
    base/Types.cpp)

# Reading clip files: the file, what it holds, its decoders, the resampler.
set(LEARN3A_CLIP_DECODER_SOURCES
    media/ClipDecoder.cpp
    media/DecoderLibraries.cpp
    media/ClipFile.cpp
    media/ClipFormat.cpp
    media/Logging.cpp
    media/Mp3Source.cpp
    media/Resampler.cpp
    media/WavSource.cpp
    media/WholeBlockWave.cpp)
