# What every DLL of the system needs after it is linked with a .def file and
# --kill-at: a 32-bit import library that maps the decorated names callers
# look for to the undecorated exports, and a copy in the program folder.
function(vellora_finish_dll target def_file)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${def_file}
                    --dllname $<TARGET_FILE_NAME:${target}> --output-lib $<TARGET_LINKER_FILE_NAME:${target}>
            WORKING_DIRECTORY $<TARGET_LINKER_FILE_DIR:${target}>
            VERBATIM)
    endif()
    if(VELLORA_PROGRAM_DIR)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E make_directory ${VELLORA_PROGRAM_DIR}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${VELLORA_PROGRAM_DIR}/
            VERBATIM)
    endif()
endfunction()
