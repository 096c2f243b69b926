# Puts the page together (cmake -P):
#   SITE_DIR     the served folder: the page's files, the core's script and
#                WebAssembly, the service worker with this build's version
#   SINGLE_FILE  lumidrom.html: index.html with the styles, the core's script
#                and the page's script written inline, and the core's
#                WebAssembly in base64 in an element of its own
# from SOURCE_DIR (the page's sources) and CORE_DIR (lumidrom-core.js and
# .wasm); ICON is the 64-pixel icon the single file carries as a data URL.

foreach(variable SOURCE_DIR CORE_DIR SITE_DIR SINGLE_FILE ICON)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "assemble.cmake: ${variable} is not set")
    endif()
endforeach()

set(site_files index.html styles.css lumidrom.js manifest.webmanifest
    icons/lumidrom-192.png icons/lumidrom-512.png)

# The page's script, with the test build's hook or without.
set(hook_mark "    /* @LUMIDROM_TEST_HOOK@ */\n")
file(READ ${SOURCE_DIR}/lumidrom.js script)
string(FIND "${script}" "${hook_mark}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "assemble.cmake: lumidrom.js has no test hook mark")
endif()
set(hook "")
if(DEFINED TEST_HOOK)
    file(READ ${TEST_HOOK} hook)
endif()
string(REPLACE "${hook_mark}" "${hook}" script "${script}")
file(MAKE_DIRECTORY ${SITE_DIR})
file(WRITE ${SITE_DIR}/lumidrom.js.new "${script}")
file(COPY_FILE ${SITE_DIR}/lumidrom.js.new ${SITE_DIR}/lumidrom.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE_DIR}/lumidrom.js.new)

file(MAKE_DIRECTORY ${SITE_DIR}/icons)
set(version_input "")
foreach(name IN LISTS site_files)
    if(name STREQUAL "lumidrom.js")
        file(SHA256 ${SITE_DIR}/${name} hash)
    else()
        file(COPY_FILE ${SOURCE_DIR}/${name} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
        file(SHA256 ${SOURCE_DIR}/${name} hash)
    endif()
    string(APPEND version_input "${name}:${hash}\n")
endforeach()
foreach(name lumidrom-core.js lumidrom-core.wasm)
    file(COPY_FILE ${CORE_DIR}/${name} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
    file(SHA256 ${CORE_DIR}/${name} hash)
    string(APPEND version_input "${name}:${hash}\n")
endforeach()

# The service worker keeps the files under this build's version.
string(SHA256 version "${version_input}")
string(SUBSTRING "${version}" 0 16 version)
file(READ ${SOURCE_DIR}/sw.js worker)
string(REPLACE "@LUMIDROM_SITE_VERSION@" "${version}" worker "${worker}")
file(WRITE ${SITE_DIR}/sw.js.new "${worker}")
file(COPY_FILE ${SITE_DIR}/sw.js.new ${SITE_DIR}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE_DIR}/sw.js.new)

# The single file. A script written inline must not contain "</script".
function(inline_script path result)
    file(READ ${path} text)
    string(REPLACE "</script" "<\\/script" text "${text}")
    set(${result} "<script>\n${text}\n</script>" PARENT_SCOPE)
endfunction()

function(replace_once text from to result)
    string(FIND "${text}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "assemble.cmake: index.html has no ${from}")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${SOURCE_DIR}/index.html page)
file(READ ${SOURCE_DIR}/styles.css styles)
inline_script(${CORE_DIR}/lumidrom-core.js core_script)
# The WebAssembly goes in an element the browser neither runs nor fetches: the
# page hands its bytes to the core's script, which would otherwise fetch a
# data URL (a round trip through the browser's network code) or, embedded in
# the script, make the browser parse it as a string.
execute_process(COMMAND base64 -w 0 ${CORE_DIR}/lumidrom-core.wasm
                OUTPUT_VARIABLE core_bytes RESULT_VARIABLE status ERROR_VARIABLE problem)
if(NOT status EQUAL 0 OR core_bytes STREQUAL "")
    message(FATAL_ERROR "assemble.cmake: base64 of lumidrom-core.wasm failed: ${problem}")
endif()
string(APPEND core_script "\n<script type=\"application/octet-stream\" id=\"lumidrom-core-wasm\">${core_bytes}</script>")
inline_script(${SITE_DIR}/lumidrom.js page_script)
# Opened from a file, the page has no service worker, manifest or icon file:
# the icon comes along as a data URL, every byte percent-encoded.
file(READ ${ICON} icon HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "%\\1" icon "${icon}")
replace_once("${page}" "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n" "" page)
replace_once("${page}" "<link rel=\"icon\" href=\"icons/lumidrom-192.png\">"
             "<link rel=\"icon\" type=\"image/png\" href=\"data:image/png,${icon}\">" page)
replace_once("${page}" "<link rel=\"preload\" href=\"lumidrom-core.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n" "" page)
replace_once("${page}" "<link rel=\"stylesheet\" href=\"styles.css\">" "<style>\n${styles}</style>" page)
replace_once("${page}" "<script src=\"lumidrom-core.js\"></script>" "${core_script}" page)
replace_once("${page}" "<script src=\"lumidrom.js\"></script>" "${page_script}" page)
file(WRITE ${SINGLE_FILE}.new "${page}")
file(RENAME ${SINGLE_FILE}.new ${SINGLE_FILE})
