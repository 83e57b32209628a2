<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ContactChooser</name>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Rechercher&#xa0;:</translation>
    </message>
    <message>
        <source>There are no contacts with a phone number on this device. Import them from a vCard file.</source>
        <translation>Cet appareil n’a aucun contact avec un numéro de téléphone. Importez-les depuis un fichier vCard.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>The contacts cannot be read: %1.</source>
        <translation>Impossible de lire les contacts&#xa0;: %1.</translation>
    </message>
</context>
<context>
    <name>Contacts</name>
    <message>
        <source>(contact could not be read)</source>
        <translation>(contact illisible)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Copyright (C) 2026<byte value="xd"/>
Velotext developers</source>
        <translation>Copyright (C) 2026<byte value="xd"/>
Les développeurs de Velotext</translation>
    </message>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Brouillons</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinataires</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Membres</translation>
    </message>
    <message>
        <source>New Member</source>
        <translation>Nouveau membre</translation>
    </message>
    <message>
        <source>&amp;Member Name:</source>
        <translation>&amp;Nom du membre&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Numéro&#xa0;:</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Brouillon</translation>
    </message>
    <message>
        <source>%d characters</source>
        <translation>Caractères&#xa0;: %d</translation>
    </message>
    <message>
        <source>Send Status</source>
        <translation>État de l’envoi</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Message&#xa0;:</translation>
    </message>
    <message>
        <source>Recepients (To):</source>
        <translation>Destinataires (À)&#xa0;:</translation>
    </message>
    <message>
        <source>Send Successful</source>
        <translation>Envoi réussi</translation>
    </message>
    <message>
        <source>The SMS was successfully added to Pocket Outlook&apos;s Outbox folder.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook was also automatically started so that it can send the message.</source>
        <translation>Le SMS a bien été ajouté à la boîte d’envoi de Pocket Outlook.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook a aussi été démarré pour pouvoir envoyer le message.</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>, or F10 or the Menu key</source>
        <translation>, ou F10 ou la touche Menu</translation>
    </message>
    <message>
        <source>Input panel</source>
        <translation>Panneau de saisie</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Add from Group</source>
        <translation>Ajouter depuis un groupe</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Brouillons</translation>
    </message>
    <message>
        <source>Clear Message</source>
        <translation>Effacer le message</translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation>Ajouter un contact</translation>
    </message>
    <message>
        <source>Clear Recepients</source>
        <translation>Retirer les destinataires</translation>
    </message>
    <message>
        <source>Delete Recepient</source>
        <translation>Retirer le destinataire</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Resend to Failed</source>
        <translation>Renvoyer aux échecs</translation>
    </message>
    <message>
        <source>Copy to Message</source>
        <translation>Copier dans le message</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Brouillons</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Members of group: %s</source>
        <translation>Membres du groupe&#xa0;: %s</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinataires</translation>
    </message>
    <message>
        <source>Good day to you!</source>
        <translation>Bonjour&#xa0;!</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Envoi en cours…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group and all its members?</source>
        <translation>Voulez-vous vraiment supprimer ce groupe et tous ses membres&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure you want to clear?</source>
        <translation>Voulez-vous vraiment tout vider&#xa0;?</translation>
    </message>
    <message>
        <source>Do you want to receive delivery notification?<byte value="xd"/>
<byte value="xd"/>
Note: Delivery notification is 1 SMS per recepient.</source>
        <translation>Voulez-vous recevoir un accusé de réception&#xa0;?<byte value="xd"/>
<byte value="xd"/>
Remarque&#xa0;: un accusé de réception coûte 1 SMS par destinataire.</translation>
    </message>
    <message>
        <source>Please select a contact</source>
        <translation>Veuillez choisir un contact</translation>
    </message>
    <message>
        <source>Nothing was sent: the message could not be stored.</source>
        <translation>Rien n’a été envoyé&#xa0;: le message n’a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>Nothing was sent: the recipients could not be read.</source>
        <translation>Rien n’a été envoyé&#xa0;: les destinataires n’ont pas pu être lus.</translation>
    </message>
    <message>
        <source>Nothing was sent: no recipient could be read from the contacts.</source>
        <translation>Rien n’a été envoyé&#xa0;: aucun destinataire n’a pu être lu dans les contacts.</translation>
    </message>
    <message>
        <source>Nothing was sent: another program is using the message store.</source>
        <translation>Rien n’a été envoyé&#xa0;: un autre programme utilise le magasin de messages.</translation>
    </message>
    <message>
        <source>Nothing was sent: the disk is full.</source>
        <translation>Rien n’a été envoyé&#xa0;: le disque est plein.</translation>
    </message>
    <message>
        <source>Nothing was sent: the message store cannot be used.</source>
        <translation>Rien n’a été envoyé&#xa0;: le magasin de messages est inutilisable.</translation>
    </message>
    <message>
        <source>The drafts could not be read: %s</source>
        <translation>Impossible de lire les brouillons&#xa0;: %s</translation>
    </message>
    <message>
        <source>The draft could not be saved: %s</source>
        <translation>Impossible d’enregistrer le brouillon&#xa0;: %s</translation>
    </message>
    <message>
        <source>The draft could not be deleted: %s</source>
        <translation>Impossible de supprimer le brouillon&#xa0;: %s</translation>
    </message>
    <message>
        <source>The groups could not be read: %s</source>
        <translation>Impossible de lire les groupes&#xa0;: %s</translation>
    </message>
    <message>
        <source>The group could not be saved: %s</source>
        <translation>Impossible d’enregistrer le groupe&#xa0;: %s</translation>
    </message>
    <message>
        <source>The group could not be deleted: %s</source>
        <translation>Impossible de supprimer le groupe&#xa0;: %s</translation>
    </message>
    <message>
        <source>The members could not be read: %s</source>
        <translation>Impossible de lire les membres&#xa0;: %s</translation>
    </message>
    <message>
        <source>The members could not be saved: %s</source>
        <translation>Impossible d’enregistrer les membres&#xa0;: %s</translation>
    </message>
    <message>
        <source>The members could not be deleted: %s</source>
        <translation>Impossible de supprimer les membres&#xa0;: %s</translation>
    </message>
    <message>
        <source>The message could not be saved: %s</source>
        <translation>Impossible d’enregistrer le message&#xa0;: %s</translation>
    </message>
    <message>
        <source>The message could not be read: %s</source>
        <translation>Impossible de lire le message&#xa0;: %s</translation>
    </message>
    <message>
        <source>The draft could not be read: %s</source>
        <translation>Impossible de lire le brouillon&#xa0;: %s</translation>
    </message>
    <message>
        <source>The recipient could not be added: %s</source>
        <translation>Impossible d’ajouter le destinataire&#xa0;: %s</translation>
    </message>
    <message>
        <source>The group&apos;s members could not be added: %s</source>
        <translation>Impossible d’ajouter les membres du groupe&#xa0;: %s</translation>
    </message>
    <message>
        <source>The recipients could not be cleared: %s</source>
        <translation>Impossible de retirer les destinataires&#xa0;: %s</translation>
    </message>
    <message>
        <source>The recipient could not be deleted: %s</source>
        <translation>Impossible de retirer le destinataire&#xa0;: %s</translation>
    </message>
    <message>
        <source>Nothing was sent yet.</source>
        <translation>Rien n’a encore été envoyé.</translation>
    </message>
    <message numerus="yes">
        <source>%d waiting</source>
        <translation>
            <numerusform>%d en attente</numerusform>
            <numerusform>%d en attente</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d sent</source>
        <translation>
            <numerusform>%d envoyé</numerusform>
            <numerusform>%d envoyés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d delivered</source>
        <translation>
            <numerusform>%d remis</numerusform>
            <numerusform>%d remis</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d failed</source>
        <translation>
            <numerusform>%d en échec</numerusform>
            <numerusform>%d en échec</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d unconfirmed</source>
        <translation>
            <numerusform>%d non confirmé</numerusform>
            <numerusform>%d non confirmés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d twice in the list</source>
        <translation>
            <numerusform>%d en double dans la liste</numerusform>
            <numerusform>%d en double dans la liste</numerusform>
        </translation>
    </message>
    <message>
        <source>no recipients</source>
        <translation>aucun destinataire</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Handed on</source>
        <translation>Transmis</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Envoyé</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>Remis</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Non confirmé</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>En double</translation>
    </message>
    <message>
        <source>It waits to be handed to the transport.</source>
        <translation>Il attend d’être transmis au moyen d’envoi.</translation>
    </message>
    <message>
        <source>The transport has it; tmail learns later whether it was sent.</source>
        <translation>Le moyen d’envoi l’a reçu ; tmail apprendra plus tard s’il a été envoyé.</translation>
    </message>
    <message>
        <source>The transport says it was sent.</source>
        <translation>Le moyen d’envoi indique qu’il a été envoyé.</translation>
    </message>
    <message>
        <source>The network says it was delivered.</source>
        <translation>Le réseau indique qu’il a été remis.</translation>
    </message>
    <message>
        <source>It was not sent.</source>
        <translation>Il n’a pas été envoyé.</translation>
    </message>
    <message>
        <source>It may have been sent, but no one can tell; it is not sent again by itself.</source>
        <translation>Il a peut-être été envoyé, mais personne ne peut le dire ; il n’est pas renvoyé de lui-même.</translation>
    </message>
    <message>
        <source>The same number stands earlier in the message; it gets the message once, there.</source>
        <translation>Le même numéro figure plus haut dans le message ; il le reçoit une fois, là.</translation>
    </message>
    <message>
        <source>Number: %s</source>
        <translation>Numéro&#xa0;: %s</translation>
    </message>
    <message>
        <source>State: %s</source>
        <translation>État&#xa0;: %s</translation>
    </message>
    <message>
        <source>Reason: %s</source>
        <translation>Raison&#xa0;: %s</translation>
    </message>
    <message>
        <source>Attempts: %d</source>
        <translation>Tentatives&#xa0;: %d</translation>
    </message>
    <message>
        <source>Queued: %s</source>
        <translation>Mis en file&#xa0;: %s</translation>
    </message>
    <message>
        <source>Last change: %s</source>
        <translation>Dernier changement&#xa0;: %s</translation>
    </message>
    <message>
        <source>Next attempt: %s</source>
        <translation>Prochaine tentative&#xa0;: %s</translation>
    </message>
    <message>
        <source>%s, queued %s, %s</source>
        <translation>%s, mis en file %s, %s</translation>
    </message>
    <message>
        <source>%s, %s, %s</source>
        <translation>%s, %s, %s</translation>
    </message>
    <message numerus="yes">
        <source>Send the message again to the %d recipients it did not reach?</source>
        <translation>
            <numerusform>Renvoyer le message au %d destinataire qu’il n’a pas atteint&#xa0;?</numerusform>
            <numerusform>Renvoyer le message aux %d destinataires qu’il n’a pas atteints&#xa0;?</numerusform>
        </translation>
    </message>
    <message>
        <source>Send the message again to the recipient it did not reach?</source>
        <translation>Renvoyer le message au destinataire qu’il n’a pas atteint&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients may have received it already (unconfirmed). Send it to them too?</source>
        <translation>
            <numerusform>%d destinataire l’a peut-être déjà reçu (non confirmé). Le lui envoyer aussi&#xa0;?</numerusform>
            <numerusform>%d destinataires l’ont peut-être déjà reçu (non confirmé). Le leur envoyer aussi&#xa0;?</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient may have received it already (unconfirmed). Send it to that recipient too?</source>
        <translation>1 destinataire l’a peut-être déjà reçu (non confirmé). L’envoyer aussi à ce destinataire&#xa0;?</translation>
    </message>
    <message>
        <source>There is no recipient the message did not reach.</source>
        <translation>Le message a atteint tous ses destinataires.</translation>
    </message>
    <message>
        <source>Replace the message you are writing with this text?</source>
        <translation>Remplacer le message en cours de rédaction par ce texte&#xa0;?</translation>
    </message>
    <message>
        <source>Delete this message from the history?</source>
        <translation>Supprimer ce message de l’historique&#xa0;?</translation>
    </message>
    <message>
        <source>This message is still being sent. It can be deleted once every recipient is done.</source>
        <translation>Ce message est encore en cours d’envoi. Il pourra être supprimé une fois tous les destinataires traités.</translation>
    </message>
    <message>
        <source>The history cannot be shown: %s</source>
        <translation>Impossible d’afficher l’historique&#xa0;: %s</translation>
    </message>
    <message>
        <source>The message could not be deleted: %s</source>
        <translation>Impossible de supprimer le message&#xa0;: %s</translation>
    </message>
    <message>
        <source>the message store is damaged.</source>
        <translation>le magasin de messages est endommagé.</translation>
    </message>
    <message>
        <source>the message store was written by a newer version; it is left as it is.</source>
        <translation>le magasin de messages a été écrit par une version plus récente ; il est laissé tel quel.</translation>
    </message>
    <message>
        <source>another program is using the message store.</source>
        <translation>un autre programme utilise le magasin de messages.</translation>
    </message>
    <message>
        <source>the message store cannot be read.</source>
        <translation>le magasin de messages est illisible.</translation>
    </message>
    <message>
        <source>This message is no longer in the history.</source>
        <translation>Ce message n’est plus dans l’historique.</translation>
    </message>
    <message>
        <source>the disk is full.</source>
        <translation>le disque est plein.</translation>
    </message>
    <message>
        <source>the application folder may not be written.</source>
        <translation>le dossier de l’application n’est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation>ce n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>the file could not be read or written.</source>
        <translation>le fichier n’a pas pu être lu ou écrit.</translation>
    </message>
    <message>
        <source>it is too long.</source>
        <translation>c’est trop long.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>VCardImport</name>
    <message>
        <source>Import contacts</source>
        <translation>Importer des contacts</translation>
    </message>
    <message>
        <source>vCard &amp;file:</source>
        <translation>&amp;Fichier vCard&#xa0;:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>
Nothing was imported.</source>
        <translation>
Rien n’a été importé.</translation>
    </message>
    <message>
        <source>
... and %1 more</source>
        <translation>
… et %1 de plus</translation>
    </message>
</context>
</TS>
