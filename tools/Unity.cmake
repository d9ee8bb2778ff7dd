# Unity batches: the sources of a library or test program are compiled a few at a time, each batch
# one generated file that includes them. Under the sanitizers most of a file's compile time goes to
# the Qt, GoogleTest and record templates it instantiates and emits; a batch does that once for all
# its files (a batch of 12 window tests takes a quarter of the time of its files one by one).
#
# A batch holds the sources of one folder, in name order, CORVINA_UNITY_BATCH at most (the folder's
# sources are spread evenly over as few batches as that allows), so a new file changes only its
# own folder's batches. The batch files include their sources by paths relative to themselves:
# clones of the same sources in other folders make the same batches and share the compiler
# cache's entries. A source with definitions or options of its own is compiled by itself.
#
# What batching asks of a source: names at file scope (in an anonymous namespace, static, or a
# `using` declaration or directive) are seen by the sources after it in its batch, and so are its
# macros. Two files of one folder must not define the same name at file scope, nor leave a macro
# defined that the other uses differently.
set(CORVINA_UNITY_BATCH 0 CACHE STRING "Most sources of one folder compiled as one unity batch (0 or 1: none)")

# corvina_unity(TARGET): TARGET's C++ sources are compiled in unity batches.
function(corvina_unity target)
    if(CORVINA_UNITY_BATCH LESS 2 OR CORVINA_FUZZ)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(unity_dir ${binary_dir}/${target}_unity)
    set(folders)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
            continue()
        endif()
        if(NOT IS_ABSOLUTE ${source})
            set(source ${source_dir}/${source})
        endif()
        # Generated sources (resources, moc) and sources with settings of their own stay apart.
        if(source MATCHES "^${CMAKE_BINARY_DIR}/" OR NOT EXISTS ${source})
            continue()
        endif()
        set(own)
        foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
                         SKIP_UNITY_BUILD_INCLUSION)
            get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
            if(value)
                set(own TRUE)
            endif()
        endforeach()
        if(own)
            continue()
        endif()
        get_filename_component(folder ${source} DIRECTORY)
        string(MAKE_C_IDENTIFIER "${folder}" key)
        if(NOT key IN_LIST folders)
            list(APPEND folders ${key})
            set(folder_${key} ${folder})
            set(files_${key})
        endif()
        list(APPEND files_${key} ${source})
    endforeach()

    set(batch_files)
    foreach(key IN LISTS folders)
        list(SORT files_${key})
        list(LENGTH files_${key} count)
        if(count LESS 2)
            continue()
        endif()
        math(EXPR batches "(${count} + ${CORVINA_UNITY_BATCH} - 1) / ${CORVINA_UNITY_BATCH}")
        math(EXPR per_batch "(${count} + ${batches} - 1) / ${batches}")
        file(RELATIVE_PATH folder_name ${PROJECT_SOURCE_DIR} ${folder_${key}})
        string(MAKE_C_IDENTIFIER "${folder_name}" folder_name)
        set(index 0)
        set(batch 0)
        set(content "// Generated: a unity batch of ${target} (tools/Unity.cmake).\n")
        foreach(source IN LISTS files_${key})
            file(RELATIVE_PATH relative ${unity_dir} ${source})
            string(APPEND content "#include \"${relative}\"\n")
            math(EXPR index "${index} + 1")
            math(EXPR filled "${index} % ${per_batch}")
            if(filled EQUAL 0 OR index EQUAL count)
                set(batch_file ${unity_dir}/${folder_name}_${batch}.cpp)
                file(CONFIGURE OUTPUT ${batch_file} CONTENT "${content}")
                list(APPEND batch_files ${batch_file})
                math(EXPR batch "${batch} + 1")
                set(content "// Generated: a unity batch of ${target} (tools/Unity.cmake).\n")
            endif()
        endforeach()
        set_source_files_properties(${files_${key}} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
    if(batch_files)
        target_sources(${target} PRIVATE ${batch_files})
        # The sources themselves stay in the target (marked header-only), so AUTOUIC and AUTOMOC
        # still read them; the batches hold nothing for them to read.
        set_source_files_properties(${batch_files} TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON)
    endif()
endfunction()
