# Run by cpack once the packages are made. The debug-symbol package comes
# out of CMake with absolute paths in its md5sums and no documentation; this
# makes it as Debian's own -dbgsym packages are: md5sums relative to the
# root, and its documentation folder a link to the program package's.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "-dbgsym_.*\\.ddeb$")
        continue()
    endif()
    set(root ${package}.root)
    file(REMOVE_RECURSE ${root})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${root} COMMAND_ERROR_IS_FATAL ANY)
    get_filename_component(name ${package} NAME)
    string(REGEX REPLACE "-dbgsym_.*" "" program ${name})
    file(MAKE_DIRECTORY ${root}/usr/share/doc)
    file(CREATE_LINK ${program} ${root}/usr/share/doc/${program}-dbgsym SYMBOLIC)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
    set(sums "")
    foreach(file IN LISTS files)
        if(NOT IS_SYMLINK ${root}/${file})
            file(MD5 ${root}/${file} sum)
            string(APPEND sums "${sum}  ${file}\n")
            file(CHMOD ${root}/${file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        endif()
    endforeach()
    file(WRITE ${root}/DEBIAN/md5sums "${sums}")
    execute_process(COMMAND dpkg-deb --root-owner-group --build ${root} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${root})
endforeach()
