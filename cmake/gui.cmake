# The configurator window; filled in with the window's sources.
