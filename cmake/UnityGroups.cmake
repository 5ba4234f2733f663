# qorbit_unity_groups(<target> <files per unit> <sources>...): compiles the
# target's sources a directory at a time (a family's small kind folders with
# it), a few files to a unit, so that the headers and templates that files of
# one folder share are compiled once per unit, not once per file.
function(qorbit_unity_groups target files_per_unit)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # In a unit of several files a type of one file's unnamed namespace, held
    # by a type of another, looks to the compiler like one from a header.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    foreach(source IN LISTS ARGN)
        get_filename_component(dir "${source}" DIRECTORY)
        get_filename_component(dir "${dir}" ABSOLUTE)
        string(MAKE_C_IDENTIFIER "${dir}" key)
        if(NOT DEFINED sources_in_${key})
            set(sources_in_${key} 0)
        endif()
        math(EXPR sources_in_${key} "${sources_in_${key}} + 1")
    endforeach()
    foreach(source IN LISTS ARGN)
        get_source_file_property(alone "${source}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
        if(alone)
            continue()
        endif()
        # Named by the folder below the project (unity_src_plugin_floor_0_cxx.cxx),
        # whatever the checkout's path.
        get_filename_component(dir "${source}" DIRECTORY)
        get_filename_component(dir "${dir}" ABSOLUTE)
        string(MAKE_C_IDENTIFIER "${dir}" key_of_dir)
        file(RELATIVE_PATH dir "${PROJECT_SOURCE_DIR}" "${dir}")
        # A kind's folder of a file or two compiles with its family's
        # (QORBIT_UNITY_FAMILIES: folders below the project), so that a folder
        # per kind costs no unit of its own.
        foreach(family IN LISTS QORBIT_UNITY_FAMILIES)
            if(dir MATCHES "^${family}/" AND "${sources_in_${key_of_dir}}" LESS_EQUAL 2)
                set(dir "${family}")
            endif()
        endforeach()
        string(MAKE_C_IDENTIFIER "${dir}" key)
        if(NOT DEFINED count_${key})
            set(count_${key} 0)
        endif()
        math(EXPR unit "${count_${key}} / ${files_per_unit}")
        math(EXPR count_${key} "${count_${key}} + 1")
        set_source_files_properties(${source} TARGET_DIRECTORY ${target}
            PROPERTIES UNITY_GROUP "${key}_${unit}")
    endforeach()
endfunction()
