# Fails when a file in FOLDER, which holds LAYER, includes a later one of LAYERS, climbs out of its folder
# with "..", or (outside the platform layer) reaches for Qt's widgets, network, SQL or media classes.
cmake_minimum_required(VERSION 3.25)

list(FIND LAYERS ${LAYER} position)
math(EXPR count "${position} + 1")
list(SUBLIST LAYERS 0 ${count} allowed)

file(GLOB_RECURSE files ${FOLDER}/*.cpp ${FOLDER}/*.h)
foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "\\.\\./")
            message(SEND_ERROR "${file}: includes are written from src/: ${line}")
        elseif(line MATCHES "[\"<]([a-z0-9]+)/" AND CMAKE_MATCH_1 IN_LIST LAYERS
               AND NOT CMAKE_MATCH_1 IN_LIST allowed)
            message(SEND_ERROR "${file}: ${LAYER} may not include the later layer ${CMAKE_MATCH_1}")
        elseif(NOT LAYER STREQUAL "platform" AND
               line MATCHES "<(Qt(Widgets|Network|Sql|Multimedia|WebEngine)|Q(Network|Sql|Camera|Media|WebEngine|Widget|FileDialog|MainWindow|Application>))")
            message(SEND_ERROR "${file}: only the platform layer may use Qt's widgets, network, SQL or media: ${line}")
        endif()
    endforeach()
endforeach()
