# Signed modules: the key that signs them, the ABI id of their code, and packing them into www/.

set(TIRRASOL_SIGNING_KEY ${PROJECT_BINARY_DIR}/keys/modules.pem CACHE FILEPATH
    "The Ed25519 private key (PEM) that signs modules; a development key is made when the file is missing")

# Sets TIRRASOL_BUILD_MODULE_KEY to the signing key's public half, as Base64. It is needed while
# configuring, before our own packer is built.
function(tirrasol_prepare_signing_key)
    find_program(OPENSSL_PROGRAM openssl REQUIRED)
    if(NOT EXISTS ${TIRRASOL_SIGNING_KEY})
        cmake_path(GET TIRRASOL_SIGNING_KEY PARENT_PATH folder)
        file(MAKE_DIRECTORY ${folder})
        execute_process(COMMAND ${OPENSSL_PROGRAM} genpkey -algorithm ed25519 -out ${TIRRASOL_SIGNING_KEY}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TIRRASOL_SIGNING_KEY})
    execute_process(COMMAND ${OPENSSL_PROGRAM} pkey -pubout -in ${TIRRASOL_SIGNING_KEY}
                    OUTPUT_VARIABLE pem COMMAND_ERROR_IS_FATAL ANY)
    # The first 16 characters name the algorithm; the key's 32 bytes follow.
    if(NOT pem MATCHES "MCowBQYDK2VwAyEA([A-Za-z0-9+/]+=)")
        message(FATAL_ERROR "${TIRRASOL_SIGNING_KEY} is no Ed25519 private key")
    endif()
    set(TIRRASOL_BUILD_MODULE_KEY ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# Makes the library module_abi, which holds nothing but the ABI id. A room calls the client's own code, so
# it fits only a client that was built from the same headers in the same way.
function(tirrasol_module_abi)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h)
    set(source ${PROJECT_BINARY_DIR}/module_abi.cpp)
    set(script ${PROJECT_SOURCE_DIR}/cmake/module_abi.cmake)
    set(settings "${CMAKE_SYSTEM_PROCESSOR} ${CMAKE_CXX_COMPILER_ID} ${Qt6_VERSION} ${TIRRASOL_SANITIZE}")
    add_custom_command(OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/src -DSETTINGS=${settings}
                -DOUTPUT=${source} -P ${script}
        DEPENDS ${headers} ${script}
        COMMENT "Computing the ABI id of code modules"
        VERBATIM)
    add_library(module_abi STATIC ${source})
endfunction()

# tirrasol_module(NAME name KIND font|artwork|code PATH url/folder FILES file... | TARGET library)
#
# Packs the files, or the shared object of the target, into www/PATH/NAME.tmod as part of the target www.
function(tirrasol_module)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;KIND;PATH;TARGET" "FILES")
    set(inputs "")
    foreach(file IN LISTS arg_FILES)
        cmake_path(ABSOLUTE_PATH file)
        list(APPEND inputs ${file})
    endforeach()
    if(arg_TARGET)
        set(inputs $<TARGET_FILE:${arg_TARGET}>)
    endif()

    cmake_path(SET output NORMALIZE "${PROJECT_BINARY_DIR}/www/${arg_PATH}/${arg_NAME}.tmod")
    cmake_path(GET output PARENT_PATH folder)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND tirrasol-pack ${arg_KIND} ${arg_NAME} ${TIRRASOL_SIGNING_KEY} ${output} ${inputs}
        DEPENDS tirrasol-pack ${TIRRASOL_SIGNING_KEY} ${inputs}
        COMMENT "Packing the module ${arg_NAME}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "module_${arg_PATH}_${arg_NAME}" target)
    add_custom_target(${target} DEPENDS ${output})
    add_dependencies(www ${target})
endfunction()

tirrasol_prepare_signing_key()
tirrasol_module_abi()
add_custom_target(www ALL)
