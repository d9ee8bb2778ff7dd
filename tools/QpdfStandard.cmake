# The PDF library's headers do not compile as C++20 under clang (std::vector<JSON> is destroyed
# before JSON is complete), so under clang the sources that include them are built as C++17. Such
# a source has an option of its own and is compiled by itself, outside the unity batches: call this
# before corvina_unity(target).
function(corvina_qpdf_sources_as_cxx17 target)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        if(NOT IS_ABSOLUTE ${source})
            set(source ${folder}/${source})
        endif()
        if(NOT EXISTS ${source})
            continue()
        endif()
        file(STRINGS ${source} includes
             REGEX "#include [<\"](qpdf/|platform/pdf/(Qpdf|PdfFontCache)\\.h|import/OperatorRecorder\\.h)")
        if(includes)
            set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -std=c++17)
        endif()
    endforeach()
endfunction()
