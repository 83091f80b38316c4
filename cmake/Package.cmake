# The Debian package (`make package`).
# Program, runtime, content and game all in one folder, which the desktop
# entry makes the current directory: pages and clips are opened by bare name.
# /usr/bin/learn3a links to the program, so a teacher can start it in a
# folder of their own content; the game and runtime stay beside the program.
set(LEARN3A_INSTALL_DIR lib/learn3a)
set(PACKAGE_SOURCE ${CMAKE_SOURCE_DIR}/resources/package)
set(PACKAGE_BUILD ${CMAKE_BINARY_DIR}/package-files)
file(MAKE_DIRECTORY ${PACKAGE_BUILD})
file(CREATE_LINK ../${LEARN3A_INSTALL_DIR}/learn3a ${PACKAGE_BUILD}/learn3a SYMBOLIC)
foreach(doc changelog learn3a.1 learn3a-check.1)
    add_custom_command(OUTPUT ${PACKAGE_BUILD}/${doc}.gz
        COMMAND gzip -9n -c ${PACKAGE_SOURCE}/${doc} > ${PACKAGE_BUILD}/${doc}.gz
        DEPENDS ${PACKAGE_SOURCE}/${doc})
endforeach()
add_custom_target(package_docs ALL DEPENDS ${PACKAGE_BUILD}/changelog.gz ${PACKAGE_BUILD}/learn3a.1.gz
    ${PACKAGE_BUILD}/learn3a-check.1.gz)

install(TARGETS learn3a DESTINATION ${LEARN3A_INSTALL_DIR})
install(TARGETS learn3a_check DESTINATION bin)
install(TARGETS learn3a_player DESTINATION ${LEARN3A_INSTALL_DIR}/player)
install(FILES ${CONTENT_PAGE_FILES} ${CONTENT_CLIP_FILES} ${LEARN3A_APP_DIR}/game2.swf
        DESTINATION ${LEARN3A_INSTALL_DIR})
install(FILES ${RUFFLE_RUNTIME_FILES} DESTINATION ${LEARN3A_INSTALL_DIR}/ruffle)
install(FILES ${PACKAGE_BUILD}/learn3a DESTINATION bin)
install(FILES ${PACKAGE_SOURCE}/org.learn3a.learn3a.desktop DESTINATION share/applications)
install(FILES ${PACKAGE_SOURCE}/org.learn3a.learn3a.metainfo.xml DESTINATION share/metainfo)
# Only where lintian has the tag (Debian 13's); Debian 12's calls an override
# of a tag it does not know an error.
if(EXISTS /usr/share/lintian/tags/a/appstream-metadata-validation-failed.tag)
    install(FILES ${PACKAGE_SOURCE}/lintian-overrides DESTINATION share/lintian/overrides RENAME learn3a)
endif()
foreach(size ${LEARN3A_ICON_SIZES})
    install(FILES ${BUILTIN_DIR}/learn3a-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
            RENAME learn3a.png)
endforeach()
install(FILES ${PACKAGE_SOURCE}/copyright ${PACKAGE_BUILD}/changelog.gz DESTINATION share/doc/learn3a)
install(FILES ${TEMPLATE_FILES} DESTINATION share/doc/learn3a/templates)
install(FILES ${PACKAGE_BUILD}/learn3a.1.gz ${PACKAGE_BUILD}/learn3a-check.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME learn3a)
set(CPACK_PACKAGE_CONTACT "Learn3a developers <maintainers@learn3a.org>")
# CPack indents the extended description and writes its empty line as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "English learning aid for the primary-school textbook volume 3A
A learning aid with a Chinese user interface for pupils who use the
primary-school English textbook volume 3A. From its home screen a pupil
opens word study (pick a unit, click a word on its page to hear it),
text point-reading (pick a page, click a passage to hear it read aloud)
and a learning game played inside the window.

Schools put their own page pictures (JPEG) and recordings (MP3) beside
the program; a demo unit is included.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer and the clip decoders' libraries are loaded at run time, so the
# scan of linked libraries misses them. The decoders' packages are named as
# on the machine that builds the package (Debian renames some between
# releases).
set(loaded_packages libsdl2-mixer-2.0-0)
foreach(library libmpg123.so.0 libsndfile.so.1 libsoxr.so.0 libsonic.so.0)
    execute_process(COMMAND dpkg-query -S "*/${library}" OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
        message(FATAL_ERROR "No installed package holds ${library}")
    endif()
    string(REGEX REPLACE "^([^:]+):.*" "\\1" owner "${owner}")
    list(APPEND loaded_packages ${owner})
endforeach()
list(JOIN loaded_packages ", " loaded_packages)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${loaded_packages}, fonts-arphic-uming, fonts-wqy-microhei, fonts-dejavu-core")
# The pitch lines of 跟读 come from aubio (GPL-3+), loaded at run time when
# it is installed; without it the pictures show loudness alone.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libaubio5")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The shipped program is stripped; its debug symbols go to learn3a-dbgsym.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${PACKAGE_SOURCE}/FinishDbgsym.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

