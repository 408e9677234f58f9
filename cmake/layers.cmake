# The client's layers. Each is one folder of src/, one target and one namespace, and may include only
# itself and the layers before it in this list.
set(TIRRASOL_LAYERS platform ui core i18n account video photo screens app)

# Makes the target of the layer in the current folder, standing on the layers named after USES.
#
# Layers are object libraries: a program gets every object of the layers it links, because downloaded
# modules and plug-ins call code that the program itself may never use.
function(tirrasol_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/includes_checked)
    set(script ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DLAYER=${name} "-DLAYERS=${TIRRASOL_LAYERS}"
                -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR} -P ${script}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${sources} ${script}
        COMMENT "Checking the includes of ${name}"
        VERBATIM)

    add_library(${name} OBJECT ${sources} ${stamp})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Gui ${arg_USES})
    target_sources(${name} INTERFACE $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:${name}>>)
    target_precompile_headers(${name} REUSE_FROM common_headers)
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

# Makes a program that holds layers of the client and offers their code to the modules it loads.
function(tirrasol_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_USES})
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
endfunction()

# Makes plugins/NAME.so from the current folder. Like a room, it calls the code of the program that loads it.
function(tirrasol_plugin name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    add_library(${name}_plugin MODULE ${sources})
    target_include_directories(${name}_plugin PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name}_plugin PRIVATE Qt6::Gui ${ARGN})
    target_precompile_headers(${name}_plugin REUSE_FROM common_headers)
    set_target_properties(${name}_plugin PROPERTIES
        PREFIX "" OUTPUT_NAME ${name} LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/plugins)
    add_dependencies(plugins ${name}_plugin)
endfunction()

add_custom_target(plugins ALL)
