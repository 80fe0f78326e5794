# The page: pinrise.js, pinrise.wasm and pinrise.data (the assets, mounted at /assets) beside
# web/index.html, all in PINRISE_WEB_OUTPUT.
set(PINRISE_WEB_OUTPUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(web_src "${CMAKE_SOURCE_DIR}/web")
set_target_properties(pinrise PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PINRISE_WEB_OUTPUT}")
# The hooks the page and its browser test call (src/app/PageHooks.cpp, src/platform/WebPage.cpp).
set(web_exports _main _pinrise_page_back _pinrise_page_pref _pinrise_page_where _pinrise_page_scene
    _pinrise_page_time_zone _pinrise_page_frame_stats _pinrise_page_active
    _pinrise_page_text _pinrise_page_set_int _pinrise_page_slowest_frame)
list(JOIN web_exports "," web_exports)
target_link_options(pinrise PRIVATE
  "--preload-file=${PINRISE_BUILT_ASSETS}@/assets"
  "--pre-js=${web_src}/pre.js"
  -lidbfs.js
  -sENVIRONMENT=web
  "-sEXPORTED_FUNCTIONS=${web_exports}"
  "-sEXPORTED_RUNTIME_METHODS=ccall,FS"
  # The pictures of a level are rasterized at screen size: start with room for them.
  -sINITIAL_MEMORY=134217728)
# Relinking packs the assets again: the link depends on every one of them.
set_property(TARGET pinrise APPEND PROPERTY LINK_DEPENDS "${web_src}/pre.js;${font_outputs};${asset_outputs}")
add_dependencies(pinrise pinrise_assets)
add_custom_command(TARGET pinrise POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web_src}/index.html" "${PINRISE_WEB_OUTPUT}/index.html"
  COMMENT "Copying the page")

# The culture comparison runs under node.
set_target_properties(culture_texts PROPERTIES SUFFIX ".js")
target_link_options(culture_texts PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
