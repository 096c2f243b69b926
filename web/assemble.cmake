# Puts the page together (cmake -P):
#   SITE_DIR     the served folder: the page's files, the core's script and
#                WebAssembly, the service worker with this build's version
#                and the SHA-256 of every file
#   SINGLE_FILE  lumidrom.html: index.html with the styles (their pictures as
#                data URLs), the page's script and the core's script written
#                inline, the core's WebAssembly deflated and in base64 in an
#                element of its own, a last element with the core's SHA-256,
#                and a security policy naming the inline scripts and styles by
#                their hashes
# from SOURCE_DIR (the page's sources) and CORE_DIR (lumidrom-core.js and
# .wasm); ICON is the 64-pixel icon the single file carries as a data URL.
# GEOMETRY, run with NODE, writes the window's places: the styles get them as
# custom properties, the script the window's size, and geometry.json beside
# SINGLE_FILE keeps them for the page's tests.
# The page's texts come from the message table: TEXTS_TOOL (run by NODE)
# writes them into index.html, lumidrom.js and file-check.js.
# MINIFIER, where set, is esbuild: the single file carries the page's script
# and styles without their comments and indentation (the served folder keeps
# them as written), for browsers from Chromium 95, Firefox 100 and Safari 15.

foreach(variable SOURCE_DIR CORE_DIR SITE_DIR SINGLE_FILE ICON NODE GEOMETRY TEXTS_TOOL)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "assemble.cmake: ${variable} is not set")
    endif()
endforeach()

# The pictures styles.css draws the controls with.
set(style_images images/radio.png images/radio-checked.png images/focus-71.svg images/focus-60.svg
    images/sunken.svg)
set(site_files index.html styles.css lumidrom.js manifest.webmanifest
    icons/lumidrom-192.png icons/lumidrom-512.png ${style_images}
    spektrometer.html spektrometer.css spektrometer.js)

# The window's places, from the core.
execute_process(COMMAND ${NODE} ${GEOMETRY}
                OUTPUT_VARIABLE geometry RESULT_VARIABLE status ERROR_VARIABLE problem)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "assemble.cmake: ${GEOMETRY} failed: ${problem}")
endif()
string(JSON figure_count ERROR_VARIABLE problem LENGTH "${geometry}")
if(problem OR figure_count EQUAL 0)
    message(FATAL_ERROR "assemble.cmake: ${GEOMETRY} wrote no places: ${problem}")
endif()
get_filename_component(output_dir ${SINGLE_FILE} DIRECTORY)
file(WRITE ${output_dir}/geometry.json.new "${geometry}")
file(COPY_FILE ${output_dir}/geometry.json.new ${output_dir}/geometry.json ONLY_IF_DIFFERENT)
file(REMOVE ${output_dir}/geometry.json.new)
set(custom_properties "/* The window's places (the core's render/WindowGeometry.h). */\n:root {\n")
math(EXPR last "${figure_count} - 1")
foreach(index RANGE ${last})
    string(JSON name MEMBER "${geometry}" ${index})
    string(JSON value GET "${geometry}" ${name})
    string(APPEND custom_properties "    --${name}: ${value}px;\n")
endforeach()
string(APPEND custom_properties "}\n\n")
string(JSON window_width GET "${geometry}" window-width)
string(JSON window_height GET "${geometry}" window-height)

# The styles with the window's places first.
file(READ ${SOURCE_DIR}/styles.css styles)
file(MAKE_DIRECTORY ${SITE_DIR})
file(WRITE ${SITE_DIR}/styles.css.new "${custom_properties}${styles}")
file(COPY_FILE ${SITE_DIR}/styles.css.new ${SITE_DIR}/styles.css ONLY_IF_DIFFERENT)
file(REMOVE ${SITE_DIR}/styles.css.new)

# The message table's texts written into a page file: mode html (the German
# texts in place of "@id@") or script (every language's texts in place of
# "/* @LUMIDROM_TEXTS:prefixes@ */").
function(fill_texts mode from to)
    execute_process(COMMAND ${NODE} ${TEXTS_TOOL} ${mode} ${from} ${to}
                    RESULT_VARIABLE status ERROR_VARIABLE problem)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "assemble.cmake: the texts of ${from}: ${problem}")
    endif()
endfunction()

# The page's script, with the window's size and with the test build's hook or
# without.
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
set(size_mark "    /* @LUMIDROM_WINDOW_SIZE@ */\n")
string(FIND "${script}" "${size_mark}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "assemble.cmake: lumidrom.js has no window size mark")
endif()
string(REPLACE "${size_mark}" "    const kWindowWidth = ${window_width};\n    const kWindowHeight = ${window_height};\n"
       script "${script}")
file(WRITE ${SITE_DIR}/lumidrom.js.hooked "${script}")
fill_texts(script ${SITE_DIR}/lumidrom.js.hooked ${SITE_DIR}/lumidrom.js.new)
file(REMOVE ${SITE_DIR}/lumidrom.js.hooked)
file(COPY_FILE ${SITE_DIR}/lumidrom.js.new ${SITE_DIR}/lumidrom.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE_DIR}/lumidrom.js.new)
# The page with its German texts.
fill_texts(html ${SOURCE_DIR}/index.html ${SITE_DIR}/index.html.new)
file(COPY_FILE ${SITE_DIR}/index.html.new ${SITE_DIR}/index.html ONLY_IF_DIFFERENT)
file(REMOVE ${SITE_DIR}/index.html.new)

file(MAKE_DIRECTORY ${SITE_DIR}/icons ${SITE_DIR}/images)
set(version_input "")
# Every file with its SHA-256, for the service worker: "./" is index.html.
set(file_hashes "")
foreach(name IN LISTS site_files)
    if(name STREQUAL "lumidrom.js" OR name STREQUAL "styles.css" OR name STREQUAL "index.html")
        file(SHA256 ${SITE_DIR}/${name} hash)
    else()
        file(COPY_FILE ${SOURCE_DIR}/${name} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
        file(SHA256 ${SOURCE_DIR}/${name} hash)
    endif()
    string(APPEND version_input "${name}:${hash}\n")
    if(name STREQUAL "index.html")
        string(APPEND file_hashes "    './': '${hash}',\n")
    endif()
    string(APPEND file_hashes "    '${name}': '${hash}',\n")
endforeach()
foreach(name lumidrom-core.js lumidrom-core.wasm lumidrom-spektrometer-core.js lumidrom-spektrometer-core.wasm)
    file(COPY_FILE ${CORE_DIR}/${name} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
    file(SHA256 ${CORE_DIR}/${name} hash)
    string(APPEND version_input "${name}:${hash}\n")
    string(APPEND file_hashes "    '${name}': '${hash}',\n")
endforeach()

# The service worker keeps the files under this build's version and stores
# each only when its bytes have this build's hash.
string(SHA256 version "${version_input}")
string(SUBSTRING "${version}" 0 16 version)
file(READ ${SOURCE_DIR}/sw.js worker)
string(REPLACE "@LUMIDROM_SITE_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@LUMIDROM_SITE_FILES@\n" "${file_hashes}" worker "${worker}")
file(WRITE ${SITE_DIR}/sw.js.new "${worker}")
file(COPY_FILE ${SITE_DIR}/sw.js.new ${SITE_DIR}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE_DIR}/sw.js.new)

# The text of a script or a style sheet for the single file: minified where
# MINIFIER is set (whitespace and syntax only: every name stays as written).
function(single_file_text path loader result)
    if(NOT DEFINED MINIFIER OR MINIFIER STREQUAL "")
        file(READ ${path} text)
        set(${result} "${text}" PARENT_SCOPE)
        return()
    endif()
    execute_process(COMMAND ${MINIFIER} ${path} --loader:.js=js --loader:.css=css --minify-whitespace
                            --minify-syntax --target=chrome95,firefox100,safari15 --log-level=error
                    OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE problem)
    if(NOT status EQUAL 0 OR text STREQUAL "")
        message(FATAL_ERROR "assemble.cmake: esbuild could not minify ${path}: ${problem}")
    endif()
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The single file. A script written inline must not contain "</script".
# source_hash names the script's text for the file's security policy.
function(inline_script path result source_hash)
    single_file_text(${path} js text)
    string(REPLACE "</script" "<\\/script" text "${text}")
    set(${result} "<script>\n${text}\n</script>" PARENT_SCOPE)
    string_hash_source("\n${text}\n" hash)
    set(${source_hash} "${hash}" PARENT_SCOPE)
endfunction()

# 'sha256-<base64 of the digest>', as a Content-Security-Policy names an
# inline script or style.
function(string_hash_source text result)
    string(SHA256 hex "${text}")
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(encoded "")
    # 32 bytes: ten groups of three, then two bytes and one "=".
    foreach(group RANGE 0 10)
        math(EXPR at "${group} * 6")
        if(group LESS 10)
            string(SUBSTRING "${hex}" ${at} 6 chunk)
            set(count 4)
        else()
            string(SUBSTRING "${hex}" ${at} 4 chunk)
            string(APPEND chunk "00")
            set(count 3)
        endif()
        math(EXPR bits "0x${chunk}")
        foreach(shift 18 12 6 0)
            if(count GREATER 0)
                math(EXPR index "(${bits} >> ${shift}) & 63")
                string(SUBSTRING "${alphabet}" ${index} 1 letter)
                string(APPEND encoded "${letter}")
                math(EXPR count "${count} - 1")
            endif()
        endforeach()
    endforeach()
    set(${result} "'sha256-${encoded}='" PARENT_SCOPE)
endfunction()

function(replace_once text from to result)
    string(FIND "${text}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "assemble.cmake: index.html has no ${from}")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${SITE_DIR}/index.html page)
file(READ ${SITE_DIR}/styles.css styles)
# The single file carries the styles' pictures in them, as data URLs.
foreach(name IN LISTS style_images)
    execute_process(COMMAND base64 -w 0 ${SOURCE_DIR}/${name}
                    OUTPUT_VARIABLE picture RESULT_VARIABLE status ERROR_VARIABLE problem)
    if(NOT status EQUAL 0 OR picture STREQUAL "")
        message(FATAL_ERROR "assemble.cmake: base64 of ${name} failed: ${problem}")
    endif()
    if(name MATCHES "[.]svg$")
        set(type image/svg+xml)
    else()
        set(type image/png)
    endif()
    string(FIND "${styles}" "url(\"${name}\")" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "assemble.cmake: styles.css does not use ${name}")
    endif()
    string(REPLACE "url(\"${name}\")" "url(\"data:${type};base64,${picture}\")" styles "${styles}")
endforeach()
file(WRITE ${SINGLE_FILE}.styles.css "${styles}")
single_file_text(${SINGLE_FILE}.styles.css css styles)
file(REMOVE ${SINGLE_FILE}.styles.css)
# The single file's core holds the window's binding and the spectrometer's.
inline_script(${CORE_DIR}/lumidrom-single-core.js core_script core_hash)
# The WebAssembly goes in an element the browser neither runs nor fetches: the
# page hands its bytes to the core's script, which would otherwise fetch a
# data URL (a round trip through the browser's network code) or, embedded in
# the script, make the browser parse it as a string. It goes deflated (a zlib
# stream at the best compression, about 40 % of the core; the page inflates
# it with the browser's DecompressionStream), in base64, with its size.
file(SIZE ${CORE_DIR}/lumidrom-single-core.wasm core_size)
execute_process(COMMAND ${NODE} -e [=[
const zlib = require('zlib');
const bytes = require('fs').readFileSync(process.argv[1]);
process.stdout.write(zlib.deflateSync(bytes, { level: 9, memLevel: 9 }).toString('base64'));
]=] ${CORE_DIR}/lumidrom-single-core.wasm
                OUTPUT_VARIABLE core_bytes RESULT_VARIABLE status ERROR_VARIABLE problem)
if(NOT status EQUAL 0 OR core_bytes STREQUAL "")
    message(FATAL_ERROR "assemble.cmake: deflating lumidrom-single-core.wasm failed: ${problem}")
endif()
set(core_element "<script type=\"application/octet-stream\" id=\"lumidrom-core-wasm\" data-size=\"${core_size}\">${core_bytes}</script>")
# The file's last element holds the core's SHA-256: the page finds it only
# when the file is whole, and checks the core it carries against it.
file(SHA256 ${CORE_DIR}/lumidrom-single-core.wasm core_sha256)
string(APPEND core_script "\n<div id=\"lumidrom-end\" data-core-sha256=\"${core_sha256}\" hidden></div>")
inline_script(${SITE_DIR}/lumidrom.js page_script page_hash)
fill_texts(script ${SOURCE_DIR}/file-check.js ${SINGLE_FILE}.file-check.js)
inline_script(${SINGLE_FILE}.file-check.js check_script check_hash)
file(REMOVE ${SINGLE_FILE}.file-check.js)
# Opened from a file, the page has no service worker, manifest or icon file:
# the icon comes along as a data URL, every byte percent-encoded.
file(READ ${ICON} icon HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "%\\1" icon "${icon}")
replace_once("${page}" "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n" "" page)
# The spectrometer: the served site's page inside the file, in a template,
# shown in the window's place by the link (lumidrom.js), with its styles
# switched off until then and its script as a function to start it by.
replace_once("${page}" "<a id=\"spectrometer\" class=\"tool\" href=\"spektrometer.html\""
             "<a id=\"spectrometer\" class=\"tool\" href=\"#spektrometer\"" page)
file(READ ${SOURCE_DIR}/spektrometer.html spectrometer_page)
string(REGEX MATCH "<main class=\"spectrometer\">.*</main>" spectrometer_view "${spectrometer_page}")
if(spectrometer_view STREQUAL "")
    message(FATAL_ERROR "assemble.cmake: spektrometer.html has no <main class=\"spectrometer\">")
endif()
replace_once("${spectrometer_view}" "<a id=\"prism\" class=\"button\" href=\"index.html\""
             "<a id=\"prism\" class=\"button\" href=\"#\"" spectrometer_view)
single_file_text(${SOURCE_DIR}/spektrometer.css css spectrometer_styles)
string_hash_source("\n${spectrometer_styles}" spectrometer_style_hash)
file(READ ${SOURCE_DIR}/spektrometer.js spectrometer_script)
file(WRITE ${SINGLE_FILE}.spektrometer.js "window.startSpectrometerView = () => {\n${spectrometer_script}};\n")
inline_script(${SINGLE_FILE}.spektrometer.js spectrometer_script spectrometer_hash)
file(REMOVE ${SINGLE_FILE}.spektrometer.js)
set(spectrometer_part "<template id=\"spectrometer-template\">\n${spectrometer_view}\n</template>\n${spectrometer_script}")
replace_once("${page}" "<link rel=\"icon\" href=\"icons/lumidrom-192.png\">"
             "<link rel=\"icon\" type=\"image/png\" href=\"data:image/png,${icon}\">" page)
replace_once("${page}" "<link rel=\"preload\" href=\"lumidrom-core.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n" "" page)
replace_once("${page}" "<link rel=\"stylesheet\" href=\"styles.css\">"
             "<style id=\"window-styles\">\n${styles}</style>\n<style id=\"spectrometer-styles\" media=\"not all\">\n${spectrometer_styles}</style>" page)
string_hash_source("\n${styles}" style_hash)
# The core's WebAssembly first, then the page's script, which starts
# inflating and compiling it at once, while the browser reads the rest of
# the file, and says so when the rest is missing; the page starts once the
# whole file is read. A file cut before the page's script has file-check.js
# to say so.
replace_once("${page}" "<script src=\"lumidrom-core.js\"></script>\n<script src=\"lumidrom.js\"></script>"
             "${core_element}\n${page_script}\n${spectrometer_part}\n${core_script}" page)
# Its own security policy: its scripts and its styles by their hashes,
# its pictures as data URLs, nothing from elsewhere. Besides
# 'wasm-unsafe-eval', 'unsafe-eval': browsers before it (Chromium before
# 97, Safari before 16) let the core compile only so.
set(policy "default-src 'none'; script-src ${check_hash} ${page_hash} ${spectrometer_hash} ${core_hash} ")
string(APPEND policy "'wasm-unsafe-eval' 'unsafe-eval'; style-src ${style_hash} ${spectrometer_style_hash}; ")
string(APPEND policy "img-src data:; base-uri 'none'; form-action 'none'")
replace_once("${page}" "<meta charset=\"utf-8\">\n"
             "<meta charset=\"utf-8\">\n<meta http-equiv=\"Content-Security-Policy\" content=\"${policy}\">\n${check_script}\n" page)
file(WRITE ${SINGLE_FILE}.new "${page}")
file(RENAME ${SINGLE_FILE}.new ${SINGLE_FILE})
