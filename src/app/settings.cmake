# The settings' built-in values. Each is a cache variable; at run time an environment variable of the same
# name overrides it (read_settings.cpp). No secret has a value here.

set(built_in_settings "")

# Declares one setting. A further argument is a value of this very build, used while the variable is empty.
function(tirrasol_setting name default meaning)
    set(${name} "${default}" CACHE STRING "${meaning}")
    set(value "${${name}}")
    if(value STREQUAL "")
        set(value "${ARGN}")
    endif()
    set(built_in_settings "${built_in_settings}{\"${name}\", R\"value(${value})value\"},\n" PARENT_SCOPE)
endfunction()

tirrasol_setting(TIRRASOL_WEB_HOST www.tirrasol.invalid "Host of the account and payment services")
tirrasol_setting(TIRRASOL_VIDEO_HOST video.tirrasol.invalid "Host of the session check and the game info")
tirrasol_setting(TIRRASOL_PHOTO_HOST photo.tirrasol.invalid "Host of the photo rooms")
tirrasol_setting(TIRRASOL_CONTENT_HOST content.tirrasol.invalid "Host of the players' pictures")
tirrasol_setting(TIRRASOL_CA_FILE "" "PEM file of certificates to trust besides the system's")
tirrasol_setting(TIRRASOL_KEY_CODE "" "Key that signs requests")
tirrasol_setting(TIRRASOL_MODULE_KEY "" "Public key of modules; empty for this build's" ${TIRRASOL_BUILD_MODULE_KEY})
tirrasol_setting(TIRRASOL_BILLING_KEY "" "Public key of the store")
tirrasol_setting(TIRRASOL_BILLING_HOST "" "Host of the sandbox store; empty for no billing")
tirrasol_setting(TIRRASOL_STORE_PAGE https://store.tirrasol.invalid/ "The application's page in the store")
tirrasol_setting(TIRRASOL_REV_CODE "" "Code for the room modules")
tirrasol_setting(TIRRASOL_ATTRIBUTION_CODE "" "Key of the install-attribution service")
tirrasol_setting(TIRRASOL_CAMERA device "device, pattern, denied or none")
tirrasol_setting(TIRRASOL_DATA_DIR "" "Application storage; empty for the user's standard data folder")
tirrasol_setting(TIRRASOL_PROBE_URL https://probe.tirrasol.invalid/ "Address that the network monitor asks")

file(CONFIGURE OUTPUT built_in_settings.inc CONTENT "@built_in_settings@" @ONLY)
