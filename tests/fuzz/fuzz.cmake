# The fuzz tree (CORVINA_FUZZ, clang, sanitizers): one libFuzzer target per importer, and fuzz_seeds,
# which writes a format's seed corpus: `fuzz_seeds fdx DIR`. Only the importers' part of the core is
# built (src/CMakeLists.txt), and of the tests only the entries, their seeds and the PDF builder.
set(fuzz_dir ${PROJECT_SOURCE_DIR}/tests/fuzz)
set(tests_dir ${PROJECT_SOURCE_DIR}/tests)

# The entries and seeds, built once for every target.
add_library(corvina_fuzz_entries STATIC
    ${fuzz_dir}/PdfImportFuzz.cpp ${fuzz_dir}/PdfSeeds.cpp ${tests_dir}/support/PdfBuilder.cpp
    ${fuzz_dir}/XMLParsedScriptFuzz.cpp ${fuzz_dir}/ListFileFuzz.cpp)
target_include_directories(corvina_fuzz_entries PUBLIC ${fuzz_dir} ${tests_dir})
target_link_libraries(corvina_fuzz_entries PUBLIC corvina_core)
set_target_properties(corvina_fuzz_entries PROPERTIES AUTOMOC OFF)
corvina_qpdf_sources_as_cxx17(corvina_fuzz_entries)

# One libFuzzer target per entry (of FuzzEntries.h or XMLFuzzEntries.h).
function(corvina_add_fuzzer name entry)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_entry.cpp)
    file(CONFIGURE OUTPUT ${stub} @ONLY CONTENT [=[
#include <cstddef>
#include <cstdint>

namespace fuzz
{
int @entry@(const uint8_t* data, size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::@entry@(data, size);
}
]=])
    add_executable(${name} ${stub})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE corvina_fuzz_entries)
endfunction()
corvina_add_fuzzer(fuzz_pdf_import pdfImport)
corvina_add_fuzzer(fuzz_final_draft_import finalDraftImport)
corvina_add_fuzzer(fuzz_screenwriter_import screenwriterImport)
corvina_add_fuzzer(fuzz_script_exchange_read scriptExchangeRead)
corvina_add_fuzzer(fuzz_character_list_read characterListRead)
corvina_add_fuzzer(fuzz_participant_list_read participantListRead)

set(seeds_main ${CMAKE_CURRENT_BINARY_DIR}/fuzz_seeds_main.cpp)
file(CONFIGURE OUTPUT ${seeds_main} @ONLY CONTENT [=[
#include "FuzzEntries.h"
#include "ListFileFuzzEntries.h"
#include "XMLFuzzEntries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>
#include <map>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    using Seeds = std::function<QList<QPair<QString, QByteArray>>()>;
    const std::map<QByteArray, Seeds> formats{
        {"pdf", fuzz::pdfSeeds},
        {"fdx", fuzz::finalDraftSeeds},
        {"mmx", fuzz::screenwriterSeeds},
        {"corvinaes", fuzz::scriptExchangeSeeds},
        {"characters", fuzz::characterListSeeds},
        {"participants", fuzz::participantListSeeds},
    };
    const auto format = argc == 3 ? formats.find(QByteArray(argv[1])) : formats.end();
    if (format == formats.end()) {
        std::fprintf(stderr, "usage: fuzz_seeds pdf|fdx|mmx|corvinaes|characters|participants DIR\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    for (const auto& [name, bytes] : format->second()) {
        QFile file(folder.filePath(name + QLatin1Char('.') + QLatin1String(format->first)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }
    return 0;
}
]=])
add_executable(fuzz_seeds ${seeds_main})
set_target_properties(fuzz_seeds PROPERTIES AUTOMOC OFF)
target_link_libraries(fuzz_seeds PRIVATE corvina_fuzz_entries)
