# How everything is compiled: language level, warnings, sanitizers and what keeps rebuilds quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_DEBUG "-g1 -D_GLIBCXX_ASSERTIONS")
# Programs and libraries get the same flag, so that one precompiled header serves both.
set(CMAKE_CXX_COMPILE_OPTIONS_PIE -fPIC)

# Option records are written with designated initializers that leave most fields at their defaults.
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Werror
                    -Wno-missing-field-initializers)
add_compile_definitions(QT_NO_KEYWORDS)

if(TIRRASOL_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_link_options(${sanitizers})
endif()

add_link_options(LINKER:--as-needed)
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()

set(TIRRASOL_COMMON_HEADERS
    <algorithm> <chrono> <cmath> <functional> <map> <memory> <optional> <string> <variant> <vector>
    <QByteArray> <QColor> <QDateTime> <QHash> <QImage> <QList> <QMap> <QPainterPath> <QRectF> <QString>
    <QStringList> <QTransform>)

# Makes a target that only holds a precompiled header for other targets to reuse.
function(tirrasol_precompiled_header name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Gui)
    target_precompile_headers(${name} PRIVATE ${TIRRASOL_COMMON_HEADERS} ${ARGN})
endfunction()

tirrasol_precompiled_header(common_headers)
