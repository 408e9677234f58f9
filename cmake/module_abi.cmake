# Writes OUTPUT, the source file that holds the ABI id of code modules: a digest of the headers under
# FOLDER and of the text SETTINGS.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE headers ${FOLDER}/*.h)
set(digests "${SETTINGS}")
foreach(header IN LISTS headers)
    file(SHA256 ${header} digest)
    string(APPEND digests ${digest})
endforeach()
string(SHA256 abi "${digests}")
file(WRITE ${OUTPUT} "namespace platform {\nextern const char CODE_ABI[] = \"code-${abi}\";\n}\n")
