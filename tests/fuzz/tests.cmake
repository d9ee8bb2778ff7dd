# The fuzz area: its regular test replays the seeds and former crashes; with CORVINA_FUZZ (clang,
# with CORVINA_SANITIZE) each entry also becomes a libFuzzer target, and fuzz_seeds writes the seed
# corpora: `fuzz_seeds pdf DIR`.
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
target_include_directories(${corvina_area_target} PRIVATE ${corvina_area_dir})
target_compile_definitions(${corvina_area_target} PRIVATE CORVINA_FUZZ_CRASHES_DIR="${corvina_area_dir}/crashes")

option(CORVINA_FUZZ "Build the libFuzzer targets of tests/fuzz (clang only)" OFF)
if(CORVINA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "CORVINA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    if(NOT CORVINA_SANITIZE)
        message(FATAL_ERROR "CORVINA_FUZZ runs under the sanitizers: configure with -DCORVINA_SANITIZE=ON")
    endif()
    # Coverage feedback from the code under test.
    target_compile_options(corvina_core PRIVATE -fsanitize=fuzzer-no-link)

    # The PDF library's headers do not compile as C++20 under clang (std::vector<JSON> is destroyed
    # before JSON is complete), so the sources that include them are built as C++17 here.
    function(corvina_build_qpdf_sources_as_cxx17 target)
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
    corvina_build_qpdf_sources_as_cxx17(corvina_core)
    corvina_build_qpdf_sources_as_cxx17(corvina_test_support)

    set(fuzz_support ${corvina_area_dir}/PdfImportFuzz.cpp ${corvina_area_dir}/PdfSeeds.cpp)

    # One libFuzzer target per entry of FuzzEntries.h.
    function(corvina_add_fuzzer name entry)
        set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_entry.cpp)
        file(WRITE ${stub}
            "#include \"FuzzEntries.h\"\n"
            "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)\n"
            "{\n    return fuzz::${entry}(data, size);\n}\n")
        add_executable(${name} ${stub} ${fuzz_support})
        target_include_directories(${name} PRIVATE ${corvina_area_dir})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${name} PRIVATE corvina_test_support corvina_core)
    endfunction()
    corvina_add_fuzzer(fuzz_pdf_import pdfImport)

    set(seeds_main ${CMAKE_CURRENT_BINARY_DIR}/fuzz_seeds_main.cpp)
    file(WRITE ${seeds_main} [=[
#include "FuzzEntries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3 || QByteArray(argv[1]) != "pdf") {
        std::fprintf(stderr, "usage: fuzz_seeds pdf DIR\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    for (const auto& [name, bytes] : fuzz::pdfSeeds()) {
        QFile file(folder.filePath(name + QStringLiteral(".pdf")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }
    return 0;
}
]=])
    add_executable(fuzz_seeds ${seeds_main} ${fuzz_support})
    target_include_directories(fuzz_seeds PRIVATE ${corvina_area_dir})
    target_link_libraries(fuzz_seeds PRIVATE corvina_test_support corvina_core)
endif()
