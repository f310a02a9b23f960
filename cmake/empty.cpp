// Placeholder translation unit for a framework folder that has no code yet.
