# Precompiled headers: the Qt, standard and GoogleTest headers that most files of a layer include,
# parsed once per layer instead of once per file. Each layer's list takes the one below it and adds
# its own; a file still includes what it uses (the fuzz tree, built without them, checks that for
# the importers; it builds some of them as C++17, which a C++20 header cannot serve).
# Headers are named in angle brackets so the generated header holds no path of the checkout, and
# a clone in another folder shares the compiler cache's entries.
option(CORVINA_PCH "Precompile the headers most files of each layer include" ON)

set(CORVINA_PCH_CORE
    <algorithm> <cmath> <functional> <limits> <memory> <optional> <utility> <vector>
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QObject>
    <QPointer> <QRegularExpression> <QSet> <QString> <QStringList> <QVariant> <QVariantMap>
    <sqlite3.h>)
set(CORVINA_PCH_PRINT ${CORVINA_PCH_CORE}
    <QColor> <QFont> <QImage> <QPainter> <QRectF> <QSizeF>)
set(CORVINA_PCH_UI ${CORVINA_PCH_PRINT}
    <QAbstractTableModel> <QAction> <QApplication> <QComboBox> <QDialog> <QEvent> <QHeaderView>
    <QItemSelectionModel> <QLabel> <QLineEdit> <QMainWindow> <QMouseEvent> <QPlainTextEdit>
    <QPushButton> <QScrollBar> <QTableView> <QTimer> <QWidget>)
# The tests' lists add GoogleTest, and for the window tests QtTest, to their layer's.
set(CORVINA_PCH_TEST <gtest/gtest.h> <QTemporaryDir>)
set(CORVINA_PCH_TEST_UI <QTest>)

# corvina_precompile(TARGET LAYER): TARGET precompiles LAYER's list (CORE, PRINT or UI).
function(corvina_precompile target layer)
    if(NOT CORVINA_PCH OR CORVINA_FUZZ)
        return()
    endif()
    target_precompile_headers(${target} PRIVATE ${CORVINA_PCH_${layer}})
endfunction()
