# Writes the page's service worker from its template: the list of the site's files and a
# version made from their contents, so that every change of a file is a new cache.
# Usage: cmake -DSITE=dir -DTEMPLATE=file -DOUTPUT=file -DFILES="a;b;c" -P make_service_worker.cmake
set(hashes "")
set(quoted "\"./\"")
foreach(name IN LISTS FILES)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name}:${hash}\n")
  string(APPEND quoted ", \"${name}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 KAROMATIK_SITE_VERSION)
set(KAROMATIK_SITE_FILES ${quoted})
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
