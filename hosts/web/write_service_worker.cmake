# cmake -DPAGE_DIR=... -DTEMPLATE=... -DFILES=a;b;c -P write_service_worker.cmake
# Writes PAGE_DIR/service-worker.js from its template: the page's files, and
# a version made of their contents, so that every change of the page brings
# a new cache.
set(contents "")
set(list "\"./\"")
foreach(file IN LISTS FILES)
  file(SHA256 "${PAGE_DIR}/${file}" hash)
  string(APPEND contents "${file}=${hash};")
  string(APPEND list ", \"${file}\"")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 BC_PAGE_VERSION)
set(BC_PAGE_FILES "${list}")
configure_file("${TEMPLATE}" "${PAGE_DIR}/service-worker.js" @ONLY)
