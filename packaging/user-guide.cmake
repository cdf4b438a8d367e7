# Writes the window's user guide as the installed text: cmake -DGUIDE=help.txt
# -DMAKER=maker_info.h -DOUTPUT=user-guide.ru.txt -P user-guide.cmake
# The guide is Windows-1251 with CR LF, and opens with an empty line; its
# title line ends "с сайта" and the window adds the maker's site
# (maker::kWebSite) after it. The text written is UTF-8 with LF, the title
# first, the site after it.
execute_process(COMMAND iconv --from-code=WINDOWS-1251 --to-code=UTF-8 ${GUIDE}
  OUTPUT_VARIABLE text ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GUIDE}: not read as Windows-1251 text: ${error}")
endif()
file(STRINGS ${MAKER} site_line REGEX "kWebSite = \"[^\"]+\"")
if(NOT site_line MATCHES "kWebSite = \"([^\"]+)\"")
  message(FATAL_ERROR "${MAKER}: no kWebSite = \"...\" line: the guide's title needs the maker's site")
endif()
set(site ${CMAKE_MATCH_1})
string(REPLACE "\r\n" "\n" text "${text}")
string(REGEX REPLACE "^\n+" "" text "${text}")
string(FIND "${text}" "\n" title_end)
if(title_end LESS 1)
  message(FATAL_ERROR "${GUIDE}: no title line")
endif()
string(SUBSTRING "${text}" 0 ${title_end} title)
string(SUBSTRING "${text}" ${title_end} -1 rest)
string(REGEX REPLACE "\n+$" "" rest "${rest}")
file(WRITE ${OUTPUT} "${title} ${site}${rest}\n")
